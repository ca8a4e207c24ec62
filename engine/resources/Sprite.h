#pragma once
// A rectangle of a texture drawn in the world or the UI: pixels per unit, pivot and the slice
// border used by sliced UI images.

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/resources/Asset.h"
#include "engine/resources/Texture.h"

namespace engine {

// Pixels kept unscaled at each edge when the sprite is drawn sliced.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    constexpr bool operator==(const SpriteBorder&) const = default;
    constexpr bool empty() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
};

class Sprite : public Asset {
  public:
    static constexpr AssetKind kKind = AssetKind::Sprite;

    Sprite() = default;
    // The whole texture, centred pivot, 100 pixels per unit.
    explicit Sprite(std::shared_ptr<Texture> tex);
    AssetKind kind() const override { return kKind; }

    std::shared_ptr<Texture> texture;
    // Pixel rectangle inside the texture, origin at the texture's top-left corner, y down.
    Rect rect;
    float pixelsPerUnit = 100.0f;
    // Normalised inside the rectangle: (0, 0) bottom-left, (1, 1) top-right.
    Vec2 pivot{0.5f, 0.5f};
    SpriteBorder border;

    // Size in world units: the rectangle's pixels divided by pixels per unit.
    Vec2 worldSize() const;
    // The pivot in world units from the rectangle's bottom-left corner.
    Vec2 pivotOffset() const;
};

}  // namespace engine
