#pragma once
// The game's one resource cache: every sprite, sound, text and template is loaded through it by
// path, once per run (the cache lives with the runtime); a failed load is remembered as none. It also knows the tile art paths.

#include <memory>
#include <string>

#include "engine/core/Sequence.h"
#include "engine/resources/Asset.h"

namespace engine {
class Sprite;
}

namespace roadmend {

class CachedResources {
  public:
    CachedResources() = delete;

    // The T at `path`, loaded now on first use; null when nothing is there (and from then on).
    template <class T>
    static std::shared_ptr<T> Load(const std::string& path) {
        return std::dynamic_pointer_cast<T>(LoadAsset(T::kKind, path));
    }
    static std::shared_ptr<engine::Asset> LoadAsset(engine::AssetKind kind,
                                                    const std::string& path);

    // A timed sequence that loads the T at `path` off the main thread and stores the result
    // (replacing any entry) once it is done. Callers wait for it, then Load the path.
    template <class T>
    static engine::Sequence LoadAsync(std::string path) {
        return LoadAsyncKind(T::kKind, std::move(path));
    }
    static engine::Sequence LoadAsyncKind(engine::AssetKind kind, std::string path);

    static bool IsCached(const std::string& path);

    // Tile art of an episode: the square for EMPTY_TILE, scenery variant -tileID for codes 0 and
    // below, the road shape for 1 to 5.
    static std::shared_ptr<engine::Sprite> LoadTile(const std::string& episodeID, int tileID);
    // The episode's bare ground cell (shown under a turning tile).
    static std::shared_ptr<engine::Sprite> LoadGround(const std::string& episodeID);
    static const std::string& TilePath(const std::string& episodeID, int tileID);
    // Loads the current episode's scenery variants and the five road shapes.
    static void PreloadTile();

    // Empties the cache (tests and tools; the game never empties it, a new runtime starts empty).
    static void Reset();
};

}  // namespace roadmend
