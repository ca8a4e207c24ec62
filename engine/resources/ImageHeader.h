#pragma once
// Reads an image's size from its PNG header alone (used when no decoder is at hand).

#include <cstdint>
#include <vector>

namespace engine {

class ImageHeader {
  public:
    // False when the bytes do not start with a PNG signature and a sane IHDR chunk.
    static bool ReadPngSize(const std::vector<uint8_t>& bytes, int& width, int& height);
};

}  // namespace engine
