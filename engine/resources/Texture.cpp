/*
 * Gives each texture a process-wide id and holds its pixels until they are released.
 */
#include "engine/resources/Texture.h"

namespace engine {

namespace {
std::atomic<uint64_t> g_nextTextureId{1};
}

Texture::Texture(int width, int height, std::vector<uint8_t> rgba)
    : _width(width), _height(height), _pixels(std::move(rgba)), _id(g_nextTextureId++) {
    // Widened before multiplying to avoid int overflow; a buffer of another size leaves the
    // texture without pixels.
    if (_pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        _pixels.clear();
}

bool Texture::ReleasePixels() {
    if (_filePath.empty()) return false;
    // Swapping frees the memory, where clear() would keep the capacity.
    std::vector<uint8_t>().swap(_pixels);
    return true;
}

}  // namespace engine
