#pragma once
// One cell of a board drawn on the engine's tilemap: sprite, turn, mirror, colour, and the lock and
// next-piece icons through TilePreview. The tile keeps no rules and no board: its view (BoardView)
// hands it the cell to draw whenever the board changed it.

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/world/Tile.h"
#include "game/rules/BoardCell.h"

namespace engine {
class Tilemap;
}

namespace roadmend {

class TilePreview;

class RoadTile : public engine::Tile {
  public:
    // A tile for the cell at `position` of `tilemap`, with its icons kept by `tilePreview` (null:
    // no icons), drawn with the art of `episodeID` (empty: the current episode). Draws nothing yet.
    RoadTile(engine::Tilemap* tilemap, engine::Vec3Int position,
             std::shared_ptr<TilePreview> tilePreview, const std::string& episodeID);
    RoadTile(const RoadTile&) = delete;
    RoadTile& operator=(const RoadTile&) = delete;

    // Draws what `cell` shows now: its sprite, turn and mirror, its lock icon and the icon of its
    // next queued piece.
    void Draw(const BoardCell& cell);
    void SetAlpha(float alpha);
    void ColorTile(bool selected);

    std::shared_ptr<engine::Sprite> LoadTileSprite(int tileNum) const;
    // The code drawn now.
    int currentTile() const { return _drawnTile; }
    engine::Vec3Int tilePosition() const { return _position; }
    // The board cell drawn here (Board::NONE outside the 37).
    int index() const;
    const std::string& episodeID() const { return _episodeID; }

  private:
    void Refresh();
    void ShowIcon(engine::Vec2 corner, std::shared_ptr<engine::Sprite> sprite, bool isLock);

    int _drawnTile;  // the code the sprite was chosen for
    bool _drawnOnce = false;
    engine::Ref<engine::Tilemap> _tilemap;
    engine::Vec3Int _position{};
    std::shared_ptr<TilePreview> _tilePreview;
    std::string _episodeID;
};

}  // namespace roadmend
