#pragma once
// The measurer without a backend: every character is 0.55 of the size wide, lines are 1.2 of the
// size apart.

#include "engine/ui/TextMeasurer.h"

namespace engine {

class PlainTextMeasurer : public TextMeasurer {
  public:
    float LineWidth(std::string_view utf8, const Font* font, FontStyle style,
                    int size) const override;
    float LineHeight(const Font* font, FontStyle style, int size) const override;
};

}  // namespace engine
