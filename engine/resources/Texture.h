#pragma once
// An image: its size, its RGBA8 pixels when they were decoded, and a slot for the backend's upload.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/resources/Asset.h"

namespace engine {

class Texture : public Asset {
  public:
    static constexpr AssetKind kKind = AssetKind::Texture;

    // `rgba` is empty (size only) or width * height * 4 bytes, rows top first.
    Texture(int width, int height, std::vector<uint8_t> rgba = {});
    AssetKind kind() const override { return kKind; }

    int width() const { return _width; }
    int height() const { return _height; }
    bool hasPixels() const { return !_pixels.empty(); }
    const std::vector<uint8_t>& pixels() const { return _pixels; }
    // Lets the decoded pixels go once a backend holds its own copy, when they can be decoded again
    // from the file; false (pixels kept) for a picture made in memory. Main thread only.
    bool ReleasePixels();
    // Unique for every texture made in this process; backends key their caches by it.
    uint64_t id() const { return _id; }
    // The file it came from, so a backend can decode it itself when the pixels were not kept.
    const std::string& filePath() const { return _filePath; }
    void SetFilePath(std::string path) { _filePath = std::move(path); }

    // The backend's uploaded copy (e.g. an SDL texture), made on first draw, main thread only.
    mutable std::shared_ptr<void> backendData;

  private:
    int _width, _height;
    std::vector<uint8_t> _pixels;
    std::string _filePath;
    uint64_t _id;
};

}  // namespace engine
