/*
 * Keeps a tilemap in step with a board by index: a board index becomes a map position, the road
 * tile there is fetched or made, and it redraws itself from the board's cell. Show fills the map
 * once; afterwards Draw empties the board's list of changed cells, so a change is drawn by
 * whichever comes first, the owner's call or the per-frame sequence begun in Start.
 */
#include "game/puzzle/BoardView.h"

#include "engine/core/SceneObject.h"
#include "engine/world/Tilemap.h"
#include "game/puzzle/RoadTile.h"
#include "game/rules/Constants.h"
#include "game/rules/PlayBoard.h"

namespace roadmend {

namespace {

engine::Vec3Int CellOf(int index) {
    return {Board::XOf(index), Board::YOf(index), Constants::CELL_Z};
}

}  // namespace

BoardView* BoardView::Of(engine::Component& owner) {
    engine::SceneObject* object = owner.gameObject();
    if (!object) return nullptr;
    auto* view = object->GetComponent<BoardView>();
    return view ? view : object->AddComponent<BoardView>();
}

void BoardView::Start() {
    StartSequence(Follow());
}

engine::Sequence BoardView::Follow() {
    // Sequences run after every component's update: what the frame changed shows this frame.
    while (true) {
        Draw();
        co_await engine::NextFrame();
    }
}

void BoardView::Show(std::shared_ptr<PlayBoard> play, engine::Tilemap* tilemap,
                     std::shared_ptr<TilePreview> icons, const std::string& episodeID) {
    _play = std::move(play);
    _tilemap = tilemap;
    _icons = std::move(icons);
    _episodeID = episodeID;
    if (!_play) return;
    // The loop below draws every cell, so changes listed earlier are dropped here; left in place
    // they would be drawn again by the next Draw.
    _play->TakeChanged();
    auto* map = _tilemap.get();
    if (!map) return;
    for (int i = Board::START; i <= Board::END; ++i) {
        auto tile = std::make_shared<RoadTile>(map, CellOf(i), _icons, _episodeID);
        tile->Draw(_play->board().cell(i));
        map->SetTile(CellOf(i), std::move(tile));
    }
}

std::shared_ptr<RoadTile> BoardView::TileAt(int index) const {
    auto* map = _tilemap.get();
    if (!map || !Board::Valid(index)) return nullptr;
    return map->GetTile<RoadTile>(CellOf(index));
}

void BoardView::DrawCell(int index) {
    auto* map = _tilemap.get();
    if (!map || !_play) return;
    auto tile = TileAt(index);
    if (!tile) {
        tile = std::make_shared<RoadTile>(map, CellOf(index), _icons, _episodeID);
        map->SetTile(CellOf(index), tile);
    }
    tile->Draw(_play->board().cell(index));
}

void BoardView::Draw() {
    if (!_play) return;
    // Taking the list clears it even when the tilemap is gone, so those changes are not drawn
    // later.
    for (int index : _play->TakeChanged()) DrawCell(index);
}

}  // namespace roadmend
