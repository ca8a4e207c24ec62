#pragma once
// A text input: pressed to focus, then takes typed text, Backspace, Delete, Left/Right (caret) and
// Enter (submit, or a new line in a multi-line input that allows them) until it loses focus.
// Integer inputs accept digits and one leading minus only, decimal inputs one point as well,
// whether typed or set from code.

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Text;
class Graphic;

class InputField : public Selectable {
  public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber };
    enum class LineType { SingleLine, MultiLineSubmit, MultiLineNewline };

    // Shows the text; its string is kept equal to the input's.
    Ref<Text> textComponent;
    // Shown (enabled) only while the text is empty.
    Ref<Graphic> placeholder;
    int characterLimit = 0;        // in characters; 0: none
    float caretBlinkRate = 0.85f;  // blinks per second
    UiEvent<const std::string&> onValueChanged{this, "onValueChanged"};
    UiEvent<const std::string&> onEndEdit{this, "onEndEdit"};
    UiEvent<const std::string&> onSubmit{this, "onSubmit"};

    const std::string& text() const { return _text; }
    // Filtered by the content type and the limit; tells onValueChanged when it changed.
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);

    ContentType contentType() const { return _contentType; }
    // Switching to a stricter type filters the current text at once.
    void SetContentType(ContentType type);
    LineType lineType = LineType::SingleLine;
    bool multiLine() const { return lineType != LineType::SingleLine; }

    bool isFocused() const { return _focused; }
    void ActivateInputField();
    // Ends the edit: onEndEdit with the text.
    void DeactivateInputField();
    // Caret between characters (0 = before the first), in characters.
    int caretPosition() const { return _caret; }
    void SetCaretPosition(int position);
    // For drawing: the caret is shown in this blink phase.
    bool caretVisible() const;
    // The caret's rectangle in the text component's own space (y up); false without a text
    // component.
    bool CaretRect(Rect& local) const;

    // Keys and text from the event system while focused.
    void ProcessKey(const std::string& key);
    void AppendText(const std::string& utf8);

    void OnPointerClick() override;
    // Losing the selection (a press elsewhere) ends the edit.
    void OnDeselect() override;
    void OnDisable() override;
    void AddToDump(nlohmann::json& dump, const std::string& path) const override;

  private:
    // The characters of `utf8` this input accepts when inserted at `at` of `current`.
    std::string Filter(const std::string& utf8, const std::string& current, int at) const;
    void Apply(std::string text, bool notify);
    void Show();
    std::string _text;
    ContentType _contentType = ContentType::Standard;
    bool _focused = false;
    int _caret = 0;
    double _focusTime = 0;
};

}  // namespace engine
