#pragma once
// Encodes pictures as 8-bit RGBA PNG files (zlib-compressed, filter chosen per row).

#include <cstdint>
#include <vector>

#include "tools/assetgen/Image.h"

namespace assetgen {

class PngWriter {
  public:
    static std::vector<uint8_t> Encode(const Image& image);
};

}  // namespace assetgen
