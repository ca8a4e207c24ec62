#pragma once
// Draws a board in play (PlayBoard) on a tilemap: a road tile for each of the 37 cells, made and
// drawn from the board when it is shown, and then the cells the board lists as changed. It sits
// beside the board's owner (the stage, the map tool), which hands it the board; taps, the car and
// edits change the board, and this only draws. The owner draws at once after its own changes;
// what changes during a frame's updates (a piece that comes on behind the car) is drawn after
// them, in the same frame.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace engine {
class Tilemap;
}

namespace roadmend {

class PlayBoard;
class RoadTile;
class TilePreview;

class BoardView : public engine::Component {
  public:
    // The view beside `owner`'s board, made on first use.
    static BoardView* Of(engine::Component& owner);

    void Start() override;

    // Draws every cell of `play` on `tilemap` with the art of `episodeID` (empty: the current
    // episode) and the icons kept by `icons` (null: none), and follows its changes from now on.
    void Show(std::shared_ptr<PlayBoard> play, engine::Tilemap* tilemap,
              std::shared_ptr<TilePreview> icons, const std::string& episodeID);
    // Redraws the cells changed since the last draw.
    void Draw();
    // The road tile drawn for cell `index`, or null.
    std::shared_ptr<RoadTile> TileAt(int index) const;

  private:
    engine::Sequence Follow();
    void DrawCell(int index);

    std::shared_ptr<PlayBoard> _play;
    engine::Ref<engine::Tilemap> _tilemap;
    std::shared_ptr<TilePreview> _icons;
    std::string _episodeID;
};

}  // namespace roadmend
