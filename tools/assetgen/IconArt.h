#pragma once
// The program's icon for the desktop's application menu: a meadow tile with a curving road and
// the car on it, readable from 16 px to 256 px.

#include "tools/assetgen/Image.h"

namespace assetgen {

class IconArt {
  public:
    static constexpr int kPixels = 256;
    // The sizes the hicolor icon theme looks in (Icon/hicolor/N in the resources).
    static constexpr int kThemeSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
    // Drawn at `pixels` square, not scaled from another size.
    static Image AppIcon(int pixels = kPixels);
};

}  // namespace assetgen
