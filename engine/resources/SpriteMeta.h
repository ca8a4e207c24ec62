#pragma once
// Reads a sprite's .sprite.json beside its image: pixels per unit, pivot, slice border, rectangle.

#include <string>

namespace engine {

class Sprite;

class SpriteMeta {
  public:
    // Applies the document to `sprite` (whose texture is set). False with one line in `error`
    // naming `file` and the place.
    static bool Apply(const std::string& text, const std::string& file, Sprite& sprite,
                      std::string& error);
};

}  // namespace engine
