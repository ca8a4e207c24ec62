/*
 * Estimates text size from the font size and the count from utf8::Count alone: ten characters at
 * size 20 measure 110.
 */
#include "engine/ui/PlainTextMeasurer.h"

#include "engine/ui/Utf8.h"

namespace engine {

float PlainTextMeasurer::LineWidth(std::string_view text, const Font*, FontStyle, int size) const {
    return 0.55f * static_cast<float>(size) * static_cast<float>(utf8::Count(text));
}

float PlainTextMeasurer::LineHeight(const Font*, FontStyle, int size) const {
    return 1.2f * static_cast<float>(size);
}

}  // namespace engine
