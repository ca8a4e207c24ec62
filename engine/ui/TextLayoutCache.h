#pragma once
// The last layout made for one text, kept while its text, settings, area and measurer stay the
// same: layouts are rebuilt and texts drawn every frame, but texts rarely change.

#include <string>

#include "engine/ui/TextLayout.h"

namespace engine {

class TextLayoutCache {
  public:
    const TextLayout& Get(const std::string& text, const TextSettings& settings, Rect area,
                          const TextMeasurer& measurer);

  private:
    bool _valid = false;
    std::string _text;
    TextSettings _settings;
    Rect _area;
    const TextMeasurer* _measurer = nullptr;
    TextLayout _layout;
};

}  // namespace engine
