#pragma once
// Shapes lines of text into font runs and rasterises them. SDL_ttf has no fallback, so each
// character goes to the first face that has its glyph (DejaVu, then the Hangul face). Line breaking
// is the UI's (engine::TextLayout); this only measures and draws the lines it made.

#include <string>
#include <string_view>
#include <vector>

#include <SDL.h>

#include "engine/backend/sdl/FontLibrary.h"

namespace engine::sdl {

struct TextStyle {
    int pixelSize = 16;
    bool bold = false;
    std::string fontFile;  // a font of the game's resources; empty: the UI faces
    bool operator==(const TextStyle&) const = default;
};

struct TextRun {
    TTF_Font* font = nullptr;
    std::string utf8;
    int x = 0, width = 0;
};

class TextShaper {
  public:
    explicit TextShaper(FontLibrary& fonts) : _fonts(fonts) {}

    // One line (no line breaks) as runs of one face each.
    std::vector<TextRun> Shape(std::string_view utf8, const TextStyle& style);
    int Width(std::string_view utf8, const TextStyle& style);
    // Top-to-top distance of lines, and the baseline's depth below a line's top (both faces fit).
    int LineSkip(const TextStyle& style);
    int Ascent(const TextStyle& style);

    // White glyphs on transparent (ARGB8888), one line per row of `LineSkip` pixels; `lineRects`
    // gets each line's pixels. Null when there is nothing to draw.
    SDL_Surface* RenderLines(const std::vector<std::string>& lines, const TextStyle& style,
                             std::vector<SDL_Rect>& lineRects);

    // Splits UTF-8 into code points (a broken byte reads as U+FFFD).
    static std::vector<char32_t> Decode(std::string_view utf8);
    static void Append(std::string& utf8, char32_t cp);

  private:
    struct Faces {
        TTF_Font* primary = nullptr;
        TTF_Font* fallback = nullptr;
    };
    Faces FacesFor(const TextStyle& style);
    TTF_Font* FontFor(char32_t cp, TTF_Font* current, const Faces& faces) const;

    FontLibrary& _fonts;
};

}  // namespace engine::sdl
