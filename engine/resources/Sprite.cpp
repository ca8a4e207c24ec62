/*
 * Derives a sprite's default rectangle and its world-space measurements from pixel values.
 */
#include "engine/resources/Sprite.h"

namespace engine {

Sprite::Sprite(std::shared_ptr<Texture> tex) : texture(std::move(tex)) {
    if (texture)
        rect = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
}

Vec2 Sprite::worldSize() const {
    // A zero or negative setting falls back to 100, which avoids dividing by zero: 64 pixels
    // become 0.64 units.
    const float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    return {rect.width / ppu, rect.height / ppu};
}

Vec2 Sprite::pivotOffset() const {
    Vec2 size = worldSize();
    return {size.x * pivot.x, size.y * pivot.y};
}

}  // namespace engine
