/*
 * Attaches one shared Board to a tilemap's object on demand and records by address which tile owns
 * each slot, so a late Release from a replaced tile changes nothing.
 */
#include "game/puzzle/TilemapBoard.h"

#include "engine/core/SceneObject.h"
#include "engine/world/Tilemap.h"

namespace roadmend {

TilemapBoard* TilemapBoard::Holder(engine::Tilemap* tilemap) {
    engine::SceneObject* object = tilemap ? tilemap->gameObject() : nullptr;
    if (!object) return nullptr;
    auto* holder = object->GetComponent<TilemapBoard>();
    return holder ? holder : object->AddComponent<TilemapBoard>();
}

std::shared_ptr<Board> TilemapBoard::Of(engine::Tilemap* tilemap) {
    auto* holder = Holder(tilemap);
    return holder ? holder->board() : nullptr;
}

void TilemapBoard::Claim(int index, const void* owner) {
    if (Board::Valid(index)) _owners[Board::Slot(index)] = owner;
}

void TilemapBoard::Release(int index, const void* owner) {
    // If tile A claims a cell and tile B claims it later, A's release fails this test and B's road
    // stays.
    if (!Board::Valid(index) || _owners[Board::Slot(index)] != owner) return;
    _owners[Board::Slot(index)] = nullptr;
    _board->SetMember(index, TileType::None, {Constants::EMPTY_TILE});
    _board->PopTile(index);
}

}  // namespace roadmend
