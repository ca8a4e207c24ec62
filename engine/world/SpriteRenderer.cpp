/*
 * Works out how large a sprite appears in the world and where its corners land, from the sprite's
 * size and pivot, the flip flags and the object's transform. A missing sprite counts as zero size.
 */
#include "engine/world/SpriteRenderer.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/resources/Sprite.h"

namespace engine {

SpriteRenderer::~SpriteRenderer() = default;

Vec2 SpriteRenderer::worldSize() const {
    if (!sprite) return {0, 0};
    Vec2 size = sprite->worldSize();
    Vec2 s = gameObject() ? transform().lossyScale() : Vec2{1, 1};
    // A mirrored object has a negative scale, and the size must stay positive.
    return {size.x * std::fabs(s.x), size.y * std::fabs(s.y)};
}

void SpriteRenderer::WorldCorners(Vec2 out[4]) const {
    Vec2 size = sprite ? sprite->worldSize() : Vec2{0, 0};
    Vec2 pivot = sprite ? sprite->pivotOffset() : Vec2{0, 0};
    // Corners are measured from the pivot: size (2, 1) with pivot offset (1, 0) spans x -1..1 and
    // y 0..1.
    float x0 = -pivot.x, y0 = -pivot.y, x1 = size.x - pivot.x, y1 = size.y - pivot.y;
    // Mirroring about the pivot keeps each corner on its own texture corner.
    if (flipX) x0 = -x0, x1 = -x1;
    if (flipY) y0 = -y0, y1 = -y1;
    Matrix2D m = gameObject() ? transform().WorldMatrix() : Matrix2D{};
    out[0] = m.Apply({x0, y0});
    out[1] = m.Apply({x1, y0});
    out[2] = m.Apply({x1, y1});
    out[3] = m.Apply({x0, y1});
}

}  // namespace engine
