#pragma once
// Turns PNG bytes into RGBA8 pixels. The backend supplies one (Backend::imageDecoder); without it
// only the size is read from the file's header.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct DecodedImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4, rows top first
};

class ImageDecoder {
  public:
    virtual ~ImageDecoder() = default;
    // Called from the loader's worker thread as well as the main thread: must not touch shared
    // state. False with `error` set when the bytes are not an image it can read.
    virtual bool Decode(const std::vector<uint8_t>& bytes, DecodedImage& out,
                        std::string& error) = 0;
};

}  // namespace engine
