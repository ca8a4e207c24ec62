#pragma once
// Clips what its object's children draw (and where the pointer can hit them) to its rectangle.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class SceneObject;

class Mask : public Component {
  public:
    // Draw the graphic on the mask's own object too (false: it only clips).
    bool showMaskGraphic = true;

    // The screen rectangle that every enabled Mask above `object` leaves visible. False when no
    // mask applies (`clip` untouched).
    static bool ClipFor(const SceneObject* object, Rect& clip);
};

}  // namespace engine
