#pragma once
// A sprite (or a plain colour when there is none) drawn in the rectangle: stretched, or sliced by
// the sprite's border so corners keep their size; optionally keeping the sprite's aspect, or filled
// only in part (progress bars, radial wipes).

#include <memory>

#include "engine/animation/SpriteTarget.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic, public SpriteTarget {
  public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right,
    // 2 top, 3 left.
    using FillOrigin = int;

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    // Simple and Filled: draw the sprite as large as fits with its aspect, centred.
    bool preserveAspect = false;
    // Sliced: draw the middle part too (false leaves a frame).
    bool fillCenter = true;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = 0;
    float fillAmount = 1;  // 0..1
    bool fillClockwise = true;
    // Sliced: border pixels per canvas unit multiplier (1 draws borders at their pixel size).
    float pixelsPerUnitMultiplier = 1;

    const std::shared_ptr<Sprite>& GetSprite() const override { return sprite; }
    void SetSprite(std::shared_ptr<Sprite> s) override { sprite = std::move(s); }

    // The sprite's size in canvas units (its pixels against the canvas's reference pixels per
    // unit).
    Vec2 nativeSize() const;
    // Sizes the rectangle to nativeSize.
    void SetNativeSize();
    // The area (own space, y up, relative to the pivot) the picture covers: the whole rect, or the
    // aspect-kept part of it.
    Rect drawRect() const;
    // Sliced: the sprite's border in own-space units (borders keep this size however large the
    // rect).
    SpriteBorder slicedBorder() const;
    // The sprite's size in pixels (0, 0 without a sprite).
    Vec2 spriteSize() const;
};

}  // namespace engine
