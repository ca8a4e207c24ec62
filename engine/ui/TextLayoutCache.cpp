/*
 * Remakes its single layout when an input differs, telling measurers apart by address.
 */
#include "engine/ui/TextLayoutCache.h"

namespace engine {

// The reference points into the cache and the next miss overwrites it.
const TextLayout& TextLayoutCache::Get(const std::string& text, const TextSettings& settings,
                                       Rect area, const TextMeasurer& measurer) {
    if (_valid && _measurer == &measurer && _settings == settings && _area == area && _text == text)
        return _layout;
    _layout = TextLayout::Make(text, settings, area, measurer);
    _text = text;
    _settings = settings;
    _area = area;
    _measurer = &measurer;
    _valid = true;
    return _layout;
}

}  // namespace engine
