#pragma once
// Decodes PNG (and the other formats SDL_image reads) into RGBA8 pixels for the resource loader.

#include "engine/resources/ImageDecoder.h"

namespace engine::sdl {

class SdlImageDecoder : public ImageDecoder {
  public:
    // Safe on the loader's worker threads: every call works on its own memory only.
    bool Decode(const std::vector<uint8_t>& bytes, DecodedImage& out, std::string& error) override;
};

}  // namespace engine::sdl
