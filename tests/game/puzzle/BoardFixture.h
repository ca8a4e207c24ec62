#pragma once
// A board to put road tiles on: a board in play, a tilemap object, the shared icon keeper, and
// helpers that place tiles the way the stage loader does (SetMember, first PopTile, then onto the
// tilemap).

#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/world/Tilemap.h"
#include "game/puzzle/RoadTile.h"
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
        auto* board = engine::SceneObject::Create("Board");
        tilemap = board->AddComponent<engine::Tilemap>();
        preview = std::make_shared<TilePreview>();
    }

    std::shared_ptr<RoadTile> Make(engine::Vec3Int cell, const std::string& nums,
                                   TileType type = TileType::None) {
        auto tile = std::make_shared<RoadTile>();
        tile->SetMember(play, tilemap, cell, type, nums, preview, "1-1");
        tile->PopTile();
        return tile;
    }
    std::shared_ptr<RoadTile> Place(engine::Vec3Int cell, const std::string& nums,
                                    TileType type = TileType::None) {
        auto tile = Make(cell, nums, type);
        tilemap->SetTile(cell, tile);
        return tile;
    }
    static engine::Vec3Int Cell(int x, int y) { return {x, y, -10}; }
    static engine::Vec3 PreviewCorner(engine::Vec3Int c) { return {c.x + 0.85f, c.y + 0.85f, 0}; }
    static engine::Vec3 LockCorner(engine::Vec3Int c) { return {c.x + 0.15f, c.y + 0.85f, 0}; }

    std::shared_ptr<PlayBoard> play = std::make_shared<PlayBoard>();
    engine::Tilemap* tilemap = nullptr;
    std::shared_ptr<TilePreview> preview;
};

}  // namespace roadmend::testing
