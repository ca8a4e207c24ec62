#pragma once
// The car's road on a tilemap of road tiles: the tilemap's board, and a redraw of the tile whose
// next piece came on under the car.

#include "engine/core/Ref.h"
#include "game/rules/CarRoad.h"

namespace engine {
class Tilemap;
}

namespace roadmend {

class TilemapCarRoad : public CarRoad {
  public:
    explicit TilemapCarRoad(engine::Tilemap* tilemap = nullptr) { SetTilemap(tilemap); }
    void SetTilemap(engine::Tilemap* tilemap);

  protected:
    void OnPopped(int cell) override;

  private:
    engine::Ref<engine::Tilemap> _tilemap;
};

}  // namespace roadmend
