/*
 * Builds a level record into a tilemap of road tiles and finds them again by index. Load fills the
 * map and a side table together, and Tile reads only that table. Start and End have indices of
 * their own, so they are handled before the row and column arithmetic.
 */
#include "tools/levels/StageBoard.h"

#include "game/puzzle/Constants.h"
#include "game/puzzle/RoadTile.h"
#include "game/puzzle/StageLoader.h"

namespace roadmend::levels {

// The road is given the tilemap's pointer, so the tilemap has to be constructed first.
StageBoard::StageBoard() : _tilemap(std::make_unique<engine::Tilemap>()), _road(_tilemap.get()) {}

StageBoard::~StageBoard() = default;

int StageBoard::IndexOf(engine::Vec3Int cell) {
    if (cell == Constants::START_CELL) return kStart;
    if (cell == Constants::END_CELL) return kEnd;
    const int row = Constants::NUM_ROWS / 2 - cell.y;
    const int col = cell.x + Constants::NUM_COLS / 2;
    // Rows count down as y grows, and -2 marks a cell that is neither on the board nor Start or
    // End.
    if (row < 0 || row >= Constants::NUM_ROWS || col < 0 || col >= Constants::NUM_COLS) return -2;
    return row * Constants::NUM_COLS + col;
}

engine::Vec3Int StageBoard::CellOf(int index) {
    if (index == kStart) return Constants::START_CELL;
    if (index == kEnd) return Constants::END_CELL;
    return Constants::CellOfIndex(index);
}

void StageBoard::Load(const LevelRecord& record) {
    _tilemap->ClearAllTiles();
    auto place = [&](int index, const std::string& nums, TileType type, bool fixed, bool flip) {
        const engine::Vec3Int cell = CellOf(index);
        // Shipped boards are solved as listed, never shuffled.
        auto tile = StageLoader::MakeTile(_tilemap.get(), nullptr, cell, nums, type, fixed, false,
                                          flip, record.episodeID);
        _tilemap->SetTile(cell, tile);
        // The table starts at kStart, hence the shift by one. It holds plain pointers, which do
        // not keep a tile alive.
        _tiles[static_cast<size_t>(index + 1)] = tile.get();
    };
    for (int i = 0; i < LevelRecord::kCells; ++i)
        place(i, record.tiles[i], TileType::None, record.fixed[i], record.flip[i]);
    place(kStart, "2", TileType::Start, false, false);
    place(kEnd, "2", TileType::End, false, false);
}

RoadTile* StageBoard::Tile(int index) const {
    if (index < kStart || index > kEnd) return nullptr;
    return _tiles[static_cast<size_t>(index + 1)];
}

}  // namespace roadmend::levels
