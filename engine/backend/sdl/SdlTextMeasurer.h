#pragma once
// Measures UI text with the fonts the backend draws it with, so wrapping and best fit match what
// is shown. Widths at a size in canvas units are the glyph widths at that many pixels.

#include <string>
#include <unordered_map>

#include "engine/backend/sdl/TextShaper.h"
#include "engine/ui/TextMeasurer.h"

namespace engine::sdl {

class SdlTextMeasurer : public TextMeasurer {
  public:
    explicit SdlTextMeasurer(TextShaper& shaper) : _shaper(shaper) {}

    float LineWidth(std::string_view utf8, const Font* font, FontStyle style,
                    int size) const override;
    float LineHeight(const Font* font, FontStyle style, int size) const override;

    // The shaper's style for a UI font (null or the engine's default names: the UI faces).
    static TextStyle StyleFor(const Font* font, FontStyle style, int pixelSize);

  private:
    TextShaper& _shaper;
    // Layouts measure the same words every frame; the answers are kept (bounded).
    mutable std::unordered_map<std::string, float> _widths;
};

}  // namespace engine::sdl
