/*
 * Holds a UTF-8 string, a caret counted in characters and a focus flag, and mirrors the string
 * into the Text and the placeholder. Text set from code and typed text pass through Filter and
 * then Apply, which stores the result, clamps the caret, refreshes the display and raises
 * onValueChanged. Backspace and Delete build the shortened string themselves and hand it to Apply.
 * Typing and keys do nothing without focus, and ending the focus raises onEndEdit. Character
 * positions become byte offsets only where the string is cut.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Runtime.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMeasurer.h"
#include "engine/ui/Utf8.h"

namespace engine {

std::string InputField::Filter(const std::string& typed, const std::string& current, int at) const {
    std::string out;
    // Counting starts from the existing text, so the limit covers the whole result: with a limit
    // of 5 and 3 characters present, two more are accepted.
    int count = utf8::Count(current);
    const bool leadingMinus = !current.empty() && current[0] == '-';
    for (size_t i = 0; i < typed.size();) {
        const size_t n = utf8::CharLength(typed, i);
        const std::string ch = typed.substr(i, n);
        i += n;
        if (characterLimit > 0 && count >= characterLimit) break;
        // Where this character would land, counting only those accepted so far. In a number input
        // "x-5" at 0 loses the x, and the minus still counts as first.
        const int pos = at + utf8::Count(out);
        if (ch == "\r") continue;
        if (ch == "\n" && !multiLine()) continue;
        if (_contentType != ContentType::Standard) {
            const bool digit = ch.size() == 1 && ch[0] >= '0' && ch[0] <= '9';
            // Nothing may go in front of a leading minus, and a minus only at the very front.
            if (pos == 0 && leadingMinus) continue;
            const bool minus = ch == "-" && pos == 0 && !leadingMinus;
            // The point is searched for in the old text and in what was accepted from this input,
            // so "1.2.3" set on an empty decimal input becomes "1.23".
            const bool point = ch == "." && _contentType == ContentType::DecimalNumber &&
                               current.find('.') == std::string::npos &&
                               out.find('.') == std::string::npos;
            if (!digit && !minus && !point) continue;
        }
        out += ch;
        ++count;
    }
    return out;
}

void InputField::SetText(const std::string& text) {
    // The new text replaces the old, so it is filtered against an empty string; otherwise the old
    // characters would use up the limit.
    Apply(Filter(text, {}, 0), true);
}
void InputField::SetTextWithoutNotify(const std::string& text) {
    Apply(Filter(text, {}, 0), false);
}

void InputField::SetContentType(ContentType type) {
    _contentType = type;
    // Going from decimal to integer turns "-1.5" into "-15": rejected characters are dropped, and
    // the number is not rounded.
    Apply(Filter(_text, {}, 0), true);
}

void InputField::Apply(std::string text, bool notify) {
    // Compared before the move below overwrites the old text. The event comes last, so listeners
    // find the new string stored and shown.
    const bool changed = text != _text;
    _text = std::move(text);
    _caret = std::min(_caret, utf8::Count(_text));
    Show();
    if (changed && notify) onValueChanged.Invoke(_text);
}

void InputField::Show() {
    if (Text* t = textComponent.get()) t->text = _text;
    if (Graphic* p = placeholder.get()) p->SetEnabled(_text.empty());
}

void InputField::ActivateInputField() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    // The blink restarts only when focus is gained; activating a focused input again still moves
    // the caret to the end.
    if (!_focused) _focusTime = Runtime::Current().time();
    _focused = true;
    EventSystem::current().SetSelectedGameObject(gameObject());
    _caret = utf8::Count(_text);
    Show();
}

void InputField::DeactivateInputField() {
    if (!_focused) return;
    // Cleared before the event, so a listener that disables or deselects this input meets the
    // guard above and onEndEdit is not raised twice for one edit.
    _focused = false;
    onEndEdit.Invoke(_text);
}

void InputField::SetCaretPosition(int position) {
    _caret = std::clamp(position, 0, utf8::Count(_text));
    _focusTime = Runtime::Current().time();  // the caret shows at once where it went
}

bool InputField::caretVisible() const {
    if (!_focused) return false;
    if (caretBlinkRate <= 0) return true;
    // Time since the last restart, in blink cycles, keeping the fraction. At 0.85 blinks per
    // second a cycle lasts about 1.18 seconds and the caret shows for the first half of it.
    const double phase = std::fmod((Runtime::Current().time() - _focusTime) * caretBlinkRate, 1.0);
    return phase < 0.5;
}

void InputField::AppendText(const std::string& typed) {
    if (!_focused || typed.empty()) return;
    std::string accepted = Filter(typed, _text, _caret);
    if (accepted.empty()) return;
    std::string next = _text;
    next.insert(utf8::ByteOffset(next, _caret), accepted);
    // Apply only clamps the caret and never advances it, so the position after the inserted
    // characters is worked out here and stored afterwards.
    const int caret = _caret + utf8::Count(accepted);
    Apply(std::move(next), true);
    _caret = caret;
}

void InputField::ProcessKey(const std::string& key) {
    if (!_focused) return;
    const int length = utf8::Count(_text);
    if (key == "Backspace") {
        if (_caret == 0) return;
        std::string next = _text;
        // Both offsets lie on character boundaries, so a character of several bytes is removed
        // whole.
        const size_t from = utf8::ByteOffset(next, _caret - 1), to = utf8::ByteOffset(next, _caret);
        next.erase(from, to - from);
        const int caret = _caret - 1;
        Apply(std::move(next), true);
        _caret = caret;
    } else if (key == "Delete") {
        if (_caret >= length) return;
        std::string next = _text;
        const size_t from = utf8::ByteOffset(next, _caret), to = utf8::ByteOffset(next, _caret + 1);
        next.erase(from, to - from);
        Apply(std::move(next), true);
    } else if (key == "Left") {
        // Stepping past either end is harmless because SetCaretPosition clamps: -1 becomes 0.
        SetCaretPosition(_caret - 1);
    } else if (key == "Right") {
        SetCaretPosition(_caret + 1);
    } else if (key == "Home") {
        SetCaretPosition(0);
    } else if (key == "End") {
        SetCaretPosition(length);
    } else if (key == "Enter") {
        if (lineType == LineType::MultiLineNewline) {
            // Goes through the filter like typed text, so number inputs drop the line break and
            // the character limit still holds.
            AppendText("\n");
            return;
        }
        // onSubmit comes before the onEndEdit that the next call raises, and the input is still
        // focused while its listeners run.
        onSubmit.Invoke(_text);
        DeactivateInputField();
    }
}

bool InputField::CaretRect(Rect& local) const {
    Text* t = textComponent.get();
    if (!t) return false;
    TextLayout layout = t->Layout();
    const TextMeasurer& m = TextMeasurer::Current();
    const TextSettings s = t->settings(layout.fontSize);
    const float width = std::max(1.0f, layout.fontSize * 0.08f);
    // Empty text has no line to measure, so a one-character probe with the same settings shows
    // where the first line would start.
    if (layout.lines.empty()) {
        TextLayout probe =
            TextLayout::Make("|", s, t->rectTransform() ? t->rectTransform()->rect() : Rect{}, m);
        if (probe.lines.empty()) return false;
        local = {probe.lines[0].origin.x, probe.lines[0].origin.y - layout.lineHeight, width,
                 layout.lineHeight};
        return true;
    }
    // Lines lose the space or line break they were split at: one character per line boundary.
    int consumed = 0;
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        const TextLine& line = layout.lines[i];
        const int n = utf8::Count(line.text);
        // A caret at a line's end stays on that line. With lines "ab" and "cd", caret 2 sits after
        // b and caret 3 before c, since 2 + 1 characters are consumed by then. The last line takes
        // whatever remains.
        if (_caret <= consumed + n || i + 1 == layout.lines.size()) {
            const int within = std::clamp(_caret - consumed, 0, n);
            const float x = line.origin.x +
                            m.LineWidth(line.text.substr(0, utf8::ByteOffset(line.text, within)),
                                        s.font, s.style, s.size);
            local = {x, line.origin.y - layout.lineHeight, width, layout.lineHeight};
            return true;
        }
        consumed += n + 1;
    }
    return false;
}

void InputField::OnPointerClick() {
    if (IsInteractable()) ActivateInputField();
}

void InputField::OnDeselect() {
    Selectable::OnDeselect();
    // Does nothing if Enter has already ended the edit.
    DeactivateInputField();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::AddToDump(nlohmann::json& dump, const std::string& path) const {
    dump["inputs"][path] = _text;
}

}  // namespace engine
