#pragma once
// A stage's real board for the level tools: road tiles on a tilemap, built from a level record the
// way the stage loader builds it (listed orientations, no shuffle), without icons or scene objects.
// Needs a running engine (a bare runtime) for the tiles' art lookups.

#include <array>
#include <memory>

#include "engine/world/Tilemap.h"
#include "game/puzzle/TilemapCarRoad.h"
#include "tools/levels/LevelRecord.h"

namespace roadmend {
class RoadTile;
}

namespace roadmend::levels {

class StageBoard {
  public:
    static constexpr int kStart = -1;
    static constexpr int kEnd = LevelRecord::kCells;

    StageBoard();
    ~StageBoard();
    StageBoard(const StageBoard&) = delete;
    StageBoard& operator=(const StageBoard&) = delete;

    void Load(const LevelRecord& record);

    RoadTile* Tile(int index) const;  // index 0..34, kStart or kEnd
    CarRoad& road() { return _road; }
    engine::Tilemap& tilemap() { return *_tilemap; }

    // Board index of a cell (kStart, kEnd, or -2 off the board) and the cell of an index.
    static int IndexOf(engine::Vec3Int cell);
    static engine::Vec3Int CellOf(int index);

  private:
    std::unique_ptr<engine::Tilemap> _tilemap;
    TilemapCarRoad _road;
    std::array<RoadTile*, LevelRecord::kCells + 2> _tiles{};
};

}  // namespace roadmend::levels
