#pragma once
// Draws a board in play (PlayBoard) on a tilemap: after every change to the board, the road tiles
// of the cells the board lists as changed draw their cell again. It sits beside the board's owner
// (the stage, the map tool), which hands it the board and the tilemap; taps, the car and edits
// change the board, and this only draws. The owner draws at once after its own changes; what
// changes during a frame's updates (a piece that comes on behind the car) is drawn after them, in
// the same frame.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace engine {
class Tilemap;
}

namespace roadmend {

class PlayBoard;
class RoadTile;

class BoardView : public engine::Component {
  public:
    // The view beside `owner`'s board, made on first use.
    static BoardView* Of(engine::Component& owner);

    void Start() override;

    void Show(std::shared_ptr<PlayBoard> play, engine::Tilemap* tilemap);
    // Redraws the cells changed since the last draw.
    void Draw();
    // The road tile drawn for cell `index`, or null.
    std::shared_ptr<RoadTile> TileAt(int index) const;

  private:
    engine::Sequence Follow();

    std::shared_ptr<PlayBoard> _play;
    engine::Ref<engine::Tilemap> _tilemap;
};

}  // namespace roadmend
