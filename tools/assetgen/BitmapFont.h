#pragma once
// A tiny built-in 5 × 7 pixel font (letters, digits, path punctuation) for contact-sheet labels.

#include <string>

#include "tools/assetgen/Image.h"

namespace assetgen {

class BitmapFont {
  public:
    static constexpr int kGlyphW = 5, kGlyphH = 7, kAdvance = 6;
    // Draws `text` with its top-left at (x, y), each font pixel `scale` pixels; characters the font
    // lacks show as a box.
    static void Draw(Image& image, int x, int y, const std::string& text, engine::Color colour,
                     int scale = 1);
    static int Width(const std::string& text, int scale = 1) {
        return int(text.size()) * kAdvance * scale;
    }
};

}  // namespace assetgen
