#pragma once
// The small corner icons of board cells (a lock, a preview of the next queued piece), keyed by
// their world position so that the next tile at the same cell reuses or removes them.

#include <map>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Prefab;
class SceneObject;
class Sprite;
}  // namespace engine

namespace roadmend {

class TilePreview {
  public:
    static constexpr const char* PREFAB_PATH = "Art/Sprites/Preview/TilePreview";
    static constexpr const char* PREVIEW_RENDERER_PATH = "preview_base/preview_tile";

    TilePreview();

    // With a sprite: shows it in the icon at `position` (made on first use: a bare sprite for a
    // lock, an instance of the icon template otherwise). Without one: removes that icon.
    void SetPreview(engine::Vec3 position, std::shared_ptr<engine::Sprite> sprite, bool isLock);
    void DestoyAll();

    // The icon at `position`, or null.
    engine::SceneObject* IconAt(engine::Vec3 position) const;
    size_t iconCount() const { return _tilePreviews.size(); }

  private:
    static float Key(engine::Vec3 position) { return position.y + 100.0f * position.x; }
    engine::SceneObject* CreateIcon(engine::Vec3 position, bool isLock);

    std::map<float, engine::Ref<engine::SceneObject>> _tilePreviews;
    std::shared_ptr<engine::Prefab> _previewPrefab;
};

}  // namespace roadmend
