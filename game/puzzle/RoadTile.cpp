/*
 * Turns a board cell's code into what the tilemap shows. Draw picks the sprite by the code's base,
 * puts the rotation and the mirror into the transform and sends both icons to the preview. Changes
 * of look end in Refresh, which has the map redraw this one position. A new tile has no sprite
 * until its first Draw.
 */
#include "game/puzzle/RoadTile.h"

#include <cstdio>

#include "engine/resources/Sprite.h"
#include "engine/world/Tilemap.h"
#include "game/puzzle/TilePreview.h"
#include "game/rules/Board.h"
#include "game/rules/Constants.h"
#include "game/services/CachedResources.h"
#include "game/services/SharedData.h"

namespace roadmend {

namespace {

constexpr const char* kLockSprite = "Art/Sprites/lock";
constexpr const char* kPreviewSpritePrefix = "Art/Sprites/Preview/preview_";
// Offsets within a one-unit cell: at cell (2, 3) the lock lands on (2.15, 3.85) and the next piece
// on (2.85, 3.85).
constexpr engine::Vec2 kLockCorner{0.15f, 0.85f};
constexpr engine::Vec2 kPreviewCorner{0.85f, 0.85f};
constexpr engine::Color kSelectedTint{0.7f, 0.5f, 0.5f, 1.0f};

// At least two digits: code 7 ends in "preview_07", 12 in "preview_12", and a negative code is
// drawn as 00.
std::string PreviewSpritePath(int code) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", code < 0 ? 0 : code);
    return kPreviewSpritePrefix + std::string(digits);
}

}  // namespace

// An empty episodeID is resolved once, here, so the tile keeps its art if the current episode
// changes later.
RoadTile::RoadTile(engine::Tilemap* tilemap, engine::Vec3Int position,
                   std::shared_ptr<TilePreview> tilePreview, const std::string& episodeID)
    : _drawnTile(Constants::EMPTY_TILE),
      _tilemap(tilemap),
      _position(position),
      _tilePreview(std::move(tilePreview)),
      _episodeID(episodeID.empty() ? SharedData::episodeID() : episodeID) {
    flags = engine::TileFlags::LockColor | engine::TileFlags::LockTransform;
}

int RoadTile::index() const {
    return Board::IndexAt(_position.x, _position.y);
}

void RoadTile::Refresh() {
    if (auto* map = _tilemap.get()) map->RefreshTile(_position);
}

void RoadTile::Draw(const BoardCell& cell) {
    const int code = cell.tileNum;
    // The sprite depends on the base alone, so a quarter turn of the same piece changes just the
    // transform. The first draw must load in any case, because _drawnTile already holds EMPTY_TILE
    // while there is no sprite.
    if (!_drawnOnce || code <= 0 || Constants::BaseTile(code) != Constants::BaseTile(_drawnTile))
        sprite = LoadTileSprite(code);
    _drawnOnce = true;
    _drawnTile = code;
    const float scaleX = cell.flip ? -1.0f : 1.0f;
    transform = engine::Matrix2D::TRS({0, 0}, static_cast<float>(Constants::BaseRotate(code)),
                                      {scaleX, 1.0f});
    ShowIcon(kLockCorner, cell.fixed ? CachedResources::Load<engine::Sprite>(kLockSprite) : nullptr,
             true);
    ShowIcon(kPreviewCorner,
             cell.tileQueue.empty()
                 ? nullptr
                 : CachedResources::Load<engine::Sprite>(PreviewSpritePath(cell.tileQueue.front())),
             false);
    Refresh();
}

void RoadTile::ShowIcon(engine::Vec2 corner, std::shared_ptr<engine::Sprite> icon, bool isLock) {
    if (!_tilePreview) return;
    _tilePreview->SetPreview(
        {static_cast<float>(_position.x) + corner.x, static_cast<float>(_position.y) + corner.y, 0},
        std::move(icon), isLock);
}

void RoadTile::SetAlpha(float alpha) {
    color.a = alpha;
    Refresh();
}

// Keeps the current alpha, so tinting a tile that is hidden during its turn does not bring it
// back.
void RoadTile::ColorTile(bool selected) {
    const engine::Color tint = selected ? kSelectedTint : engine::Color::White();
    color = {tint.r, tint.g, tint.b, color.a};
    Refresh();
}

std::shared_ptr<engine::Sprite> RoadTile::LoadTileSprite(int tileNum) const {
    return CachedResources::LoadTile(_episodeID, Constants::BaseTile(tileNum));
}

}  // namespace roadmend
