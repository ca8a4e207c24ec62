#include "game/puzzle/BoardView.h"

#include "engine/core/SceneObject.h"
#include "engine/world/Tilemap.h"
#include "game/puzzle/RoadTile.h"
#include "game/rules/Constants.h"
#include "game/rules/PlayBoard.h"

namespace roadmend {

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

void BoardView::Show(std::shared_ptr<PlayBoard> play, engine::Tilemap* tilemap) {
    _play = std::move(play);
    _tilemap = tilemap;
    Draw();
}

std::shared_ptr<RoadTile> BoardView::TileAt(int index) const {
    auto* map = _tilemap.get();
    if (!map || !Board::Valid(index)) return nullptr;
    return map->GetTile<RoadTile>({Board::XOf(index), Board::YOf(index), Constants::CELL_Z});
}

void BoardView::Draw() {
    if (!_play) return;
    for (int index : _play->TakeChanged())
        if (auto tile = TileAt(index)) tile->Redraw(true);
}

}  // namespace roadmend
