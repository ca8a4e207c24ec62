#pragma once
// Road tiles, the empty square, the board's corner icons (lock, next-piece previews).

#include "tools/assetgen/Image.h"
#include "tools/assetgen/Painter.h"
#include "tools/assetgen/Theme.h"

namespace assetgen {

class RoadArt {
  public:
    static constexpr int kCellPixels = 128;     // one board cell, one world unit
    static constexpr float kRoadWidth = 0.44f;  // of a cell, kerbs included
    static constexpr float kKerb = 0.034f;
    static constexpr int kIconPixels = 64;  // corner icons: about a quarter of a cell

    // The unturned picture of a shape 1..5 in the episode's colours.
    static Image Tile(const Theme& theme, int shape);
    // The episode's bare ground, one cell: what shows round a tile's picture while it turns.
    static Image Ground(const Theme& theme);
    // Plain ground (scenery tiles draw on it), textured per theme; `seed` varies the texture.
    static void PaintGround(Painter& p, const Theme& theme, unsigned seed);
    static Image Square();
    // Preview of a tile code's road (already turned as the code shows it); code 0 is "no piece".
    static Image Preview(int code);
    static Image PreviewBase();
    static Image Lock();

    // The road of a shape in drawing units of one cell (y down), for tiles and previews alike.
    static void PaintRoad(Painter& p, int shape, engine::Color asphalt, engine::Color kerb,
                          engine::Color line, bool details);
};

}  // namespace assetgen
