#pragma once
// A text broken into lines and placed in a rectangle: what Text draws and what its preferred sizes
// and best fit are measured from. Line breaking: at "\n", and (when wrapping) before the word that
// would pass the width; a word longer than a whole line is broken between characters.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextMeasurer.h"

namespace engine {

class Font;

struct TextSettings {
    const Font* font = nullptr;
    FontStyle style = FontStyle::Normal;
    int size = 14;
    float lineSpacing = 1;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;       // break lines at the width
    bool truncate = false;  // drop lines that do not fit the height
    bool operator==(const TextSettings&) const = default;
};

struct TextLine {
    std::string text;
    // Top-left corner of the line in the rectangle's own space (y up), and its width.
    Vec2 origin;
    float width = 0;
};

struct TextLayout {
    int fontSize = 0;
    float lineHeight = 0;  // top-to-top distance (line spacing applied)
    std::vector<TextLine> lines;
    float width = 0;   // widest line
    float height = 0;  // all lines, before truncation

    // Breaks `text` into lines and places them in `area` (own space, y up).
    static TextLayout Make(const std::string& text, const TextSettings& settings, Rect area,
                           const TextMeasurer& measurer);
    // Whether all of the text fits `area` at these settings without breaking inside a word.
    static bool Fits(const std::string& text, const TextSettings& settings, Rect area,
                     const TextMeasurer& measurer);
    // Just the line texts, for a width (no width limit when `wrap` is false).
    static std::vector<std::string> BreakLines(const std::string& text,
                                               const TextSettings& settings, float width,
                                               const TextMeasurer& measurer);
};

}  // namespace engine
