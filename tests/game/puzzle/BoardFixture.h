#pragma once
// A board drawn with road tiles: a board in play, a tilemap object, the shared icon keeper, and a
// helper that makes a cell from a cell string as a level's cells are made and draws it with a tile
// of its own.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/world/Tilemap.h"
#include "game/puzzle/RoadTile.h"
#include "game/puzzle/StageLoader.h"
#include "game/puzzle/TilePreview.h"
#include "game/rules/Constants.h"
#include "game/rules/PlayBoard.h"
#include "tests/game/services/PuzzleFixture.h"

namespace roadmend::testing {

class BoardFixture : public PuzzleFixture {
  protected:
    void SetUp() override {
        PuzzleFixture::SetUp();
        WriteIconArt();
        WriteTileArt("1-1");
        auto* object = engine::SceneObject::Create("Board");
        tilemap = object->AddComponent<engine::Tilemap>();
        preview = std::make_shared<TilePreview>();
    }

    std::shared_ptr<RoadTile> Place(engine::Vec3Int cell, const std::string& nums,
                                    TileType type = TileType::None) {
        std::vector<int> codes;
        std::string bad;
        EXPECT_TRUE(Board::ParseCellString(nums, codes, bad)) << nums;
        board().CreateCell(Board::IndexAt(cell.x, cell.y), codes, {.tileType = type});
        auto tile = std::make_shared<RoadTile>(tilemap, cell, preview, "1-1");
        tilemap->SetTile(cell, tile);
        Redraw(*tile);
        return tile;
    }
    // Draws what the board shows now in the tile's cell.
    void Redraw(RoadTile& tile) { tile.Draw(board().cell(tile.index())); }
    Board& board() { return play->board(); }

    static engine::Vec3Int Cell(int x, int y) { return {x, y, -10}; }
    static engine::Vec3 PreviewCorner(engine::Vec3Int c) { return {c.x + 0.85f, c.y + 0.85f, 0}; }
    static engine::Vec3 LockCorner(engine::Vec3Int c) { return {c.x + 0.15f, c.y + 0.85f, 0}; }

    std::shared_ptr<PlayBoard> play = std::make_shared<PlayBoard>();
    engine::Tilemap* tilemap = nullptr;
    std::shared_ptr<TilePreview> preview;
};

}  // namespace roadmend::testing
