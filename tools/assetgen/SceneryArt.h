#pragma once
// Scenery tiles: ground with one theme object (trees, rocks, ponds, houses, …), readable as "no
// road".

#include "tools/assetgen/Image.h"
#include "tools/assetgen/Painter.h"
#include "tools/assetgen/Theme.h"

namespace assetgen {

class SceneryArt {
  public:
    // Scenery variant `variant` (0-based) of the theme, one board cell in size.
    static Image Tile(const Theme& theme, int variant);
    // One object drawn in cell units (0..1, y down) over whatever is there.
    static void PaintObject(Painter& p, Scenery kind, const Theme& theme, unsigned seed);
};

}  // namespace assetgen
