#pragma once
// Overrides the sizes a layout group reads from an object (negative: not set), or takes the object
// out of its parent's layout altogether.

#include "engine/core/Component.h"

namespace engine {

class RectTransform;

struct LayoutSizes {
    float min = 0, preferred = 0, flexible = 0;
};

class LayoutElement : public Component {
  public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;

    // What a layout reads from `rect` on an axis (0 = x, 1 = y): the enabled LayoutElement's value,
    // else the object's layout group or text, else 0 (flexible: 0).
    static LayoutSizes SizesOf(const RectTransform* rect, int axis);
    static float MinSize(const RectTransform* rect, int axis);
    static float PreferredSize(const RectTransform* rect, int axis);
    static float FlexibleSize(const RectTransform* rect, int axis);
    static bool Ignores(const RectTransform* rect);
};

}  // namespace engine
