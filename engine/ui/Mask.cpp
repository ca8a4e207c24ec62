/*
 * Walks from an object's parent to the top and intersects the screen rectangles of the enabled
 * masks it meets; a mask on the object itself does not count.
 */
#include "engine/ui/Mask.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool Mask::ClipFor(const SceneObject* object, Rect& clip) {
    bool any = false;
    Rect acc;
    for (const SceneObject* o = object ? object->parent() : nullptr; o; o = o->parent()) {
        auto* rect = RectTransform::Of(o);
        const Mask* mask = rect ? rect->parts().mask : nullptr;
        if (!mask || !mask->enabled()) continue;
        Rect r = rect->screenRect();
        if (!any) {
            acc = r;
            any = true;
            continue;
        }
        const float x0 = std::max(acc.x, r.x), y0 = std::max(acc.y, r.y);
        const float x1 = std::min(acc.x + acc.width, r.x + r.width),
                    y1 = std::min(acc.y + acc.height, r.y + r.height);
        // Masks that do not overlap give a size of 0 rather than a negative one: spans 0..100 and
        // 150..200 give x0 = 150, x1 = 100 and a width of 0.
        acc = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    if (any) clip = acc;
    return any;
}

}  // namespace engine
