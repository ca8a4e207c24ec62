#pragma once
// A drop shadow: the graphic on the same object drawn once more, behind it, in another colour and
// moved by an offset (canvas units, y up).

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Shadow : public Component {
  public:
    Color effectColor{0, 0, 0, 0.5f};
    Vec2 effectDistance{1, -1};
    // The shadow's alpha follows the graphic's.
    bool useGraphicAlpha = true;
};

}  // namespace engine
