#pragma once
// Full-screen episode backgrounds: the sky gradient with the theme's horizon, portrait 9:16.

#include "tools/assetgen/Image.h"
#include "tools/assetgen/Theme.h"

namespace assetgen {

class BackgroundArt {
  public:
    static constexpr int kWidth = 540, kHeight = 960;  // half the reference canvas; drawn stretched
    static Image Episode(const Theme& theme);
};

}  // namespace assetgen
