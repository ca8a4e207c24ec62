#pragma once
// Keeps the board of the road tiles on one tilemap: it sits on the tilemap's object, so every tile
// placed there (and the car driving there) shares one board that lives as long as the tilemap.
// Each cell belongs to the tile that last took it; when that tile goes away the cell empties, so
// the board never joins a road that is no longer drawn.

#include <array>
#include <memory>

#include "engine/core/Component.h"
#include "game/rules/Board.h"

namespace engine {
class Tilemap;
}

namespace roadmend {

class TilemapBoard : public engine::Component {
  public:
    // The holder on the tilemap's object, made on first use; null for no tilemap or a tilemap that
    // is on no object.
    static TilemapBoard* Holder(engine::Tilemap* tilemap);
    // Its board, or null.
    static std::shared_ptr<Board> Of(engine::Tilemap* tilemap);

    const std::shared_ptr<Board>& board() const { return _board; }
    // `owner` now draws the cell.
    void Claim(int index, const void* owner);
    // `owner` goes away: the cell empties unless another tile has taken it since.
    void Release(int index, const void* owner);

  private:
    std::shared_ptr<Board> _board = std::make_shared<Board>();
    std::array<const void*, Board::SIZE> _owners{};
};

}  // namespace roadmend
