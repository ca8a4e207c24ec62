/*
 * Converts a sprite's pixel measures into canvas units and works out which part of the rectangle
 * the picture covers. Native size and sliced borders are divided by the same density ratio, so
 * both follow the canvas scaler's reference. Results are computed on each call; only SetNativeSize
 * writes, and it writes to the RectTransform.
 */
#include "engine/ui/Image.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Sprite pixels per canvas unit: the sprite's density against the canvas's reference density.
float PixelsPerCanvasUnit(const Image& image) {
    // 100 is the fallback for a missing scaler or sprite density. A sprite with 200 pixels per
    // unit on a reference of 100 gives 2, so 64 pixels become 32 units.
    float reference = 100;
    if (Canvas* c = image.canvas())
        if (auto* scaler = c->rootCanvas()->gameObject()->GetComponent<CanvasScaler>())
            reference = scaler->referencePixelsPerUnit;
    const float ppu =
        image.sprite && image.sprite->pixelsPerUnit > 0 ? image.sprite->pixelsPerUnit : 100;
    return reference > 0 ? ppu / reference : 1;
}
}  // namespace

Vec2 Image::spriteSize() const {
    if (!sprite) return {};
    return {sprite->rect.width, sprite->rect.height};
}

Vec2 Image::nativeSize() const {
    return sprite ? spriteSize() / PixelsPerCanvasUnit(*this) : Vec2{};
}

void Image::SetNativeSize() {
    RectTransform* r = rectTransform();
    if (!r || !sprite) return;
    // With both anchors at one point the parent's size adds nothing, so sizeDelta alone is the
    // size.
    r->anchorMax = r->anchorMin;
    r->sizeDelta = nativeSize();
}

Rect Image::drawRect() const {
    RectTransform* r = rectTransform();
    if (!r) return {};
    Rect area = r->rect();
    Vec2 s = spriteSize();
    if (!preserveAspect || type == Type::Sliced || s.x <= 0 || s.y <= 0 || area.width <= 0 ||
        area.height <= 0)
        return area;
    const float spriteRatio = s.x / s.y, rectRatio = area.width / area.height;
    // A square sprite in a 200x100 rect gets width 100, and x moves by 100 * pivot.x, so the spare
    // room is split by the pivot.
    if (rectRatio > spriteRatio) {
        const float w = area.height * spriteRatio;
        area.x += (area.width - w) * r->pivot.x;
        area.width = w;
    } else {
        const float h = area.width / spriteRatio;
        area.y += (area.height - h) * r->pivot.y;
        area.height = h;
    }
    return area;
}

SpriteBorder Image::slicedBorder() const {
    if (!sprite) return {};
    const float f =
        PixelsPerCanvasUnit(*this) * (pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1);
    const SpriteBorder& b = sprite->border;
    return {b.left / f, b.bottom / f, b.right / f, b.top / f};
}

}  // namespace engine
