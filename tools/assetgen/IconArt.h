#pragma once
// The program's icon for the desktop's application menu: a meadow tile with a curving road and
// the car on it, readable from 16 px to 256 px.

#include "tools/assetgen/Image.h"

namespace assetgen {

class IconArt {
  public:
    static constexpr int kPixels = 256;
    static Image AppIcon();
};

}  // namespace assetgen
