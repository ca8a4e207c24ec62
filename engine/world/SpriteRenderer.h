#pragma once
// Draws a sprite at its object's transform in the world, ordered by sortingOrder (then creation).

#include <memory>

#include "engine/animation/AlphaTarget.h"
#include "engine/animation/SpriteTarget.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Sprite;

class SpriteRenderer : public Component, public AlphaTarget, public SpriteTarget {
  public:
    SpriteRenderer() = default;
    ~SpriteRenderer() override;

    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    int sortingOrder = 0;
    bool flipX = false, flipY = false;

    float GetAlpha() const override { return color.a; }
    void SetAlpha(float alpha) override { color.a = alpha; }
    const std::shared_ptr<Sprite>& GetSprite() const override { return sprite; }
    void SetSprite(std::shared_ptr<Sprite> s) override { sprite = std::move(s); }

    // The sprite's world size times the object's scale.
    Vec2 worldSize() const;
    // The drawn quad's corners in world space, in the order of the sprite image's bottom-left,
    // bottom-right, top-right and top-left corners (flips already applied).
    void WorldCorners(Vec2 out[4]) const;
};

}  // namespace engine
