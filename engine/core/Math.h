#pragma once
// The engine's small value types: vectors, colours, rectangles, 2D affine matrices. They live in
// core/Math.h, below the engine, so that code without the engine (the game's rules) shares them;
// here they are the engine's own names for the same types.

#include "core/Math.h"

namespace engine {

using core::Clamp01;
using core::Color;
using core::LerpF;
using core::Matrix2D;
using core::Rect;
using core::Vec2;
using core::Vec3;
using core::Vec3Int;

}  // namespace engine
