#pragma once
// A label: a string in a font, size and colour, aligned to one of nine anchors, wrapped or running
// past its rectangle, optionally shrunk (best fit) until it fits.

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/TextLayoutCache.h"

namespace engine {

class Font;

class Text : public Graphic {
  public:
    enum class HorizontalWrapMode { Wrap, Overflow };
    enum class VerticalWrapMode { Truncate, Overflow };

    std::string text;
    // Null: the backend's default face ("Arial.ttf" and the like name it too).
    std::shared_ptr<Font> font;
    FontStyle fontStyle = FontStyle::Normal;
    int fontSize = 14;
    float lineSpacing = 1;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool alignByGeometry = false;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    // Best fit: the largest size from max down to min at which the text fits its rectangle.
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    Text() { raycastTarget = false; }

    // The engine's built-in face under the name UI code asks for it by ("Arial.ttf"): drawn with
    // the backend's default face, whatever fonts this machine has.
    static std::shared_ptr<Font> BuiltinFont(const std::string& name);

    // Lines as drawn in the current rectangle (best fit applied).
    TextLayout Layout() const;
    // The size Layout uses: fontSize, or the best fit.
    int shownFontSize() const;
    // Widest line without wrapping, and the height of the text wrapped at the rectangle's width,
    // both at fontSize.
    float preferredWidth() const;
    float preferredHeight() const;

    TextSettings settings(int size) const;

    void AddToDump(nlohmann::json& dump, const std::string& path) const override;

  private:
    mutable TextLayoutCache _shown, _unwrapped, _wrapped;
    struct BestFit {
        bool valid = false;
        std::string text;
        TextSettings settings;
        Rect area;
        int min = 0, max = 0;
        const TextMeasurer* measurer = nullptr;
        int size = 0;
    };
    mutable BestFit _bestFit;
};

}  // namespace engine
