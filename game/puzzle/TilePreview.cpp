/*
 * Keeps at most one icon for each key made from a world position, and creates, updates or destroys
 * it as sprites are set. SetPreview first forgets an entry whose object is gone, then removes,
 * reuses or creates the icon. Locks and previews share the map but are built differently: a lock
 * draws with a renderer on the icon itself, a preview with one on a nested child.
 */
#include "game/puzzle/TilePreview.h"

#include "engine/core/SceneObject.h"
#include "engine/prefab/Prefab.h"
#include "engine/resources/Sprite.h"
#include "engine/world/SpriteRenderer.h"
#include "game/services/CachedResources.h"

namespace roadmend {

namespace {
constexpr int kLockSortingOrder = 2;
}

TilePreview::TilePreview() {
    _previewPrefab = CachedResources::Load<engine::Prefab>(PREFAB_PATH);
}

engine::SceneObject* TilePreview::IconAt(engine::Vec3 position) const {
    // The key is y + 100 * x, so (2, 3) gives 203; z plays no part. The match is exact, so callers
    // must pass the very same x and y for a cell each time.
    auto it = _tilePreviews.find(Key(position));
    return it == _tilePreviews.end() ? nullptr : it->second.get();
}

engine::SceneObject* TilePreview::CreateIcon(engine::Vec3 position, bool isLock) {
    engine::SceneObject* icon = nullptr;
    if (isLock) {
        icon = engine::SceneObject::Create("TilePreview");
        icon->AddComponent<engine::SpriteRenderer>();
    } else {
        icon = engine::Instantiate(_previewPrefab);  // logs and gives null without a template
        // Leaves before the map is touched, so a failed instance leaves no entry behind.
        if (!icon) return nullptr;
        icon->SetName("TilePreview");
    }
    icon->transform().SetPosition(position);
    _tilePreviews[Key(position)] = icon;
    return icon;
}

void TilePreview::SetPreview(engine::Vec3 position, std::shared_ptr<engine::Sprite> sprite,
                             bool isLock) {
    const float key = Key(position);
    auto it = _tilePreviews.find(key);
    // An icon that went with its scene counts as none.
    if (it != _tilePreviews.end() && !it->second) {
        _tilePreviews.erase(it);
        it = _tilePreviews.end();
    }
    if (!sprite) {
        if (it != _tilePreviews.end()) {
            engine::Destroy(it->second.get());
            _tilePreviews.erase(it);
        }
        return;
    }
    engine::SceneObject* icon =
        it != _tilePreviews.end() ? it->second.get() : CreateIcon(position, isLock);
    if (!icon) return;
    if (isLock) {
        if (auto* renderer = icon->GetComponent<engine::SpriteRenderer>()) {
            renderer->sprite = std::move(sprite);
            renderer->sortingOrder = kLockSortingOrder;
        }
    } else if (auto* tile = icon->Find(PREVIEW_RENDERER_PATH)) {
        if (auto* renderer = tile->GetComponent<engine::SpriteRenderer>())
            renderer->sprite = std::move(sprite);
    }
}

void TilePreview::DestoyAll() {
    // An icon may have gone with its scene, so each reference is tested before it is destroyed.
    for (auto& [key, icon] : _tilePreviews)
        if (icon) engine::Destroy(icon.get());
    _tilePreviews.clear();
}

}  // namespace roadmend
