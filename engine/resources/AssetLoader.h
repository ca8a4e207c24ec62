#pragma once
// Finds and decodes one resource from the resources folder, without caching. Safe to use from the
// loader's worker thread: it touches nothing shared.

#include <memory>
#include <string>
#include <vector>

#include "engine/resources/Asset.h"

namespace engine {

class ImageDecoder;

struct LoadResult {
    std::shared_ptr<Asset> asset;
    bool missing = false;  // no file of that kind exists
    std::string error;     // the file exists but is broken (one line, naming file and place)
    std::string looked;    // the files that were tried, for the "missing" line
};

class AssetLoader {
  public:
    AssetLoader(std::string resourcesDir, ImageDecoder* decoder)
        : _dir(std::move(resourcesDir)), _decoder(decoder) {}

    LoadResult Load(AssetKind kind, const std::string& path) const;
    bool Exists(AssetKind kind, const std::string& path) const;
    // Relative, no empty or ".." segments, no backslashes: a path cannot leave the folder.
    static bool SafePath(const std::string& path);
    // The file names tried for a kind, in order ("x.wav", "x.ogg").
    static std::vector<std::string> Candidates(AssetKind kind, const std::string& path);

  private:
    LoadResult Texture(const std::string& path) const;
    LoadResult Sprite(const std::string& path) const;
    LoadResult Audio(const std::string& path) const;
    LoadResult Text(const std::string& path) const;
    LoadResult Document(AssetKind kind, const std::string& path) const;
    LoadResult Font(const std::string& path) const;
    // The first candidate file that exists (relative name), or empty.
    std::string Find(AssetKind kind, const std::string& path) const;
    bool Read(const std::string& file, std::string& out) const;

    std::string _dir;
    ImageDecoder* _decoder;
};

}  // namespace engine
