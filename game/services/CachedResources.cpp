/*
 * Loads assets through one map keyed by path, so that a repeated request is answered from memory.
 * The typed calls, the tile helpers and the preload all end in LoadAsset, while the asynchronous
 * route writes its result into the same map for a later Load to find. Tile paths have a second
 * cache, which spares rebuilding the strings on each lookup.
 */
#include "game/services/CachedResources.h"

#include <map>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Sprite.h"
#include "game/rules/Constants.h"
#include "game/services/SharedData.h"

namespace roadmend {

namespace {

// The run's cache, kept by the runtime.
struct CacheState {
    // A null value means that the load was tried and failed; a path not yet tried has no entry.
    std::unordered_map<std::string, std::shared_ptr<engine::Asset>> resources;
    std::map<std::string, std::map<int, std::string>, std::less<>> tilePaths;
};

CacheState& Cache() {
    return engine::RuntimeState<CacheState>();
}

// For episode "3", code 4 gives "tile_4", code 0 gives "tile_0_0" and code -2 gives "tile_0_2" in
// the folder "episode_3". EMPTY_TILE is tested first because its square belongs to no episode.
std::string BuildTilePath(const std::string& episodeID, int tileID) {
    if (tileID == Constants::EMPTY_TILE) return "Art/Sprites/Road/square";
    const std::string folder = "Art/Sprites/Road/episode_" + episodeID + "/tile_";
    if (tileID <= 0) return folder + "0_" + std::to_string(-tileID);
    return folder + std::to_string(tileID);
}

}  // namespace

std::shared_ptr<engine::Asset> CachedResources::LoadAsset(engine::AssetKind kind,
                                                          const std::string& path) {
    auto it = Cache().resources.find(path);
    if (it == Cache().resources.end())
        it = Cache().resources.emplace(path, engine::Resources::Load(kind, path)).first;
    const auto& asset = it->second;
    // The key is the path alone, so the first load fixes the kind. A request for another kind gets
    // null and an error, and the entry stays for callers that want the first kind.
    if (asset && kind != engine::AssetKind::Any && asset->kind() != kind) {
        engine::Log::Error("Resource \"" + path + "\" was loaded as " +
                           engine::AssetKindName(asset->kind()) + ", not as " +
                           engine::AssetKindName(kind));
        return nullptr;
    }
    return asset;
}

// The path is taken by value because the coroutine needs it again after its waits, when a caller's
// string might be gone.
engine::Sequence CachedResources::LoadAsyncKind(engine::AssetKind kind, std::string path) {
    auto request = engine::Resources::LoadAsync(kind, path);
    while (!request->done()) co_await engine::NextFrame();
    auto asset = request->asset();
    // A result of the wrong kind is stored as null, so a later Load sees a failed load.
    if (asset && kind != engine::AssetKind::Any && asset->kind() != kind) asset = nullptr;
    Cache().resources[path] = std::move(asset);
}

bool CachedResources::IsCached(const std::string& path) {
    // True for a remembered failure too, so it does not promise that Load returns an asset.
    return Cache().resources.contains(path);
}

// The returned reference stays valid while other tiles are added, since std::map does not move its
// elements; Reset ends it.
const std::string& CachedResources::TilePath(const std::string& episodeID, int tileID) {
    auto episode = Cache().tilePaths.find(episodeID);
    if (episode == Cache().tilePaths.end())
        episode = Cache().tilePaths.emplace(episodeID, std::map<int, std::string>{}).first;
    auto& paths = episode->second;
    auto it = paths.find(tileID);
    if (it == paths.end()) it = paths.emplace(tileID, BuildTilePath(episodeID, tileID)).first;
    return it->second;
}

std::shared_ptr<engine::Sprite> CachedResources::LoadTile(const std::string& episodeID,
                                                          int tileID) {
    return Load<engine::Sprite>(TilePath(episodeID, tileID));
}

std::shared_ptr<engine::Sprite> CachedResources::LoadGround(const std::string& episodeID) {
    return Load<engine::Sprite>("Art/Sprites/Road/episode_" + episodeID + "/ground");
}

void CachedResources::PreloadTile() {
    const std::string episode = SharedData::episodeID();
    auto count = Constants::EmptyTileCount(episode);
    if (!count) {
        engine::Log::Error("Episode \"" + episode +
                           "\" has no scenery count; only scenery 0 is preloaded");
        count = 1;
    }
    // Scenery codes run downwards from 0: a count of 3 loads 0, -1 and -2.
    for (int variant = 0; variant < *count; ++variant) LoadTile(episode, -variant);
    for (int shape = 1; shape <= 5; ++shape) LoadTile(episode, shape);
    LoadGround(episode);
}

void CachedResources::Reset() {
    engine::DropRuntimeState<CacheState>();
}

}  // namespace roadmend
