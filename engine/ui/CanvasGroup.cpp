#include "engine/ui/CanvasGroup.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Calls `fn` for each enabled group from `object` upwards until one ignores its parents; stops
// early when `fn` returns false.
template <typename Fn>
void ForGroups(const SceneObject* object, Fn fn) {
    for (const SceneObject* o = object; o; o = o->parent()) {
        // UI objects know their group; others are looked through.
        const CanvasGroup* g = nullptr;
        if (const RectTransform* r = RectTransform::Of(o))
            g = r->parts().canvasGroup;
        else
            g = o->GetComponent<CanvasGroup>();
        if (!g || !g->enabled()) continue;
        if (!fn(*g)) return;
        if (g->ignoreParentGroups) return;
    }
}
}  // namespace

float CanvasGroup::AlphaFor(const SceneObject* object) {
    float a = 1;
    ForGroups(object, [&](const CanvasGroup& g) {
        a *= g.alpha;
        return true;
    });
    return a;
}

bool CanvasGroup::InteractableFor(const SceneObject* object) {
    bool ok = true;
    ForGroups(object, [&](const CanvasGroup& g) { return ok = g.interactable; });
    return ok;
}

bool CanvasGroup::BlocksRaycastsFor(const SceneObject* object) {
    bool ok = true;
    ForGroups(object, [&](const CanvasGroup& g) { return ok = g.blocksRaycasts; });
    return ok;
}

}  // namespace engine
