#pragma once
// Reading and writing a vector's coordinate by axis number (0 = x, 1 = y), as layout code does.

#include "engine/core/Math.h"

namespace engine {

inline float& AxisRef(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
inline float AxisOf(Vec2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}

}  // namespace engine
