#pragma once
// Chainable setters of one coordinate of a UI rectangle at a time: each takes the rectangle, sets
// one value, leaves the other coordinate of its pair as it was and returns the rectangle.

#include <cstdint>

namespace engine {
class RectTransform;
}

namespace Tavrel {

class RectLayoutExtension {
  public:
    enum class EAnchorTypeX : int32_t { LEFT = 0, CENTER = 1, RIGHT = 2, STRETCH = 3 };
    enum class EAnchorTypeY : int32_t { TOP = 0, MIDDLE = 1, BOTTOM = 2, STRETCH = 3 };

    RectLayoutExtension() = delete;

    // A value outside the enumeration raises std::out_of_range naming the value.
    static engine::RectTransform* SetAnchorTypeX(engine::RectTransform* r, EAnchorTypeX type);
    static engine::RectTransform* SetAnchorTypeY(engine::RectTransform* r, EAnchorTypeY type);

    static engine::RectTransform* SetAnchorMinX(engine::RectTransform* r, float v);
    static engine::RectTransform* SetAnchorMinY(engine::RectTransform* r, float v);
    static engine::RectTransform* SetAnchorMaxX(engine::RectTransform* r, float v);
    static engine::RectTransform* SetAnchorMaxY(engine::RectTransform* r, float v);
    static engine::RectTransform* SetPivotX(engine::RectTransform* r, float v);
    static engine::RectTransform* SetPivotY(engine::RectTransform* r, float v);
    static engine::RectTransform* SetAnchoredPositionX(engine::RectTransform* r, float v);
    static engine::RectTransform* SetAnchoredPositionY(engine::RectTransform* r, float v);
    static engine::RectTransform* SetSizeDeltaWidth(engine::RectTransform* r, float v);
    static engine::RectTransform* SetSizeDeltaHeight(engine::RectTransform* r, float v);

    // Edges measured inwards from the anchors: a positive right or top value moves that edge in.
    static engine::RectTransform* SetOffsetLeft(engine::RectTransform* r, float v);
    static engine::RectTransform* SetOffsetBottom(engine::RectTransform* r, float v);
    static engine::RectTransform* SetOffsetRight(engine::RectTransform* r, float v);
    static engine::RectTransform* SetOffsetTop(engine::RectTransform* r, float v);
};

}  // namespace Tavrel
