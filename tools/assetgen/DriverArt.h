#pragma once
// The ending's driver figure, in parts the animation moves: body, head and the two arms.

#include "tools/assetgen/Image.h"

namespace assetgen {

class DriverArt {
  public:
    static constexpr float kPixelsPerUnit = 400;
    static Image Body();
    static Image Head();
    static Image Arm();  // hanging down from its shoulder at the top centre
};

}  // namespace assetgen
