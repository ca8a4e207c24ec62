/*
 * Forwards the static resource calls to the cache of the current runtime, which is looked up anew
 * on each call, and supplies the display names of asset kinds. Nothing is stored here.
 */
#include "engine/resources/Resources.h"

#include "engine/core/Runtime.h"
#include "engine/resources/AssetLoader.h"
#include "engine/resources/ResourceCache.h"

namespace engine {

const char* AssetKindName(AssetKind kind) {
    switch (kind) {
        case AssetKind::Any:
            return "asset";
        case AssetKind::Texture:
            return "texture";
        case AssetKind::Sprite:
            return "sprite";
        case AssetKind::AudioClip:
            return "audio clip";
        case AssetKind::Text:
            return "text";
        case AssetKind::Prefab:
            return "prefab";
        case AssetKind::AnimatorController:
            return "animation controller";
        case AssetKind::Font:
            return "font";
    }
    // Covers values outside the enumerators, so the result is never null.
    return "asset";
}

std::shared_ptr<Asset> Resources::Load(AssetKind kind, const std::string& path) {
    return ResourceCache::Current()->Load(kind, path);
}

std::shared_ptr<ResourceRequest> Resources::LoadAsync(AssetKind kind, const std::string& path) {
    return ResourceCache::Current()->LoadAsync(kind, path);
}

// Asks the disk directly and bypasses the cache, so a remembered miss does not affect the answer.
// No decoder is needed because nothing is decoded.
bool Resources::Exists(AssetKind kind, const std::string& path) {
    return AssetLoader(Runtime::Current().resourcesDir(), nullptr).Exists(kind, path);
}

void Resources::UnloadAll() {
    ResourceCache::Current()->Clear();
}

}  // namespace engine
