#include "engine/ui/CanvasGroup.h"

#include "engine/core/SceneObject.h"

namespace engine {

namespace {
// Calls `fn` for each enabled group from `object` upwards until one ignores its parents; stops
// early when `fn` returns false.
template <typename Fn>
void ForGroups(const SceneObject* object, Fn fn) {
    for (const SceneObject* o = object; o; o = o->parent()) {
        for (auto& c : o->components()) {
            auto* g = dynamic_cast<const CanvasGroup*>(c.get());
            if (!g || !g->enabled()) continue;
            if (!fn(*g)) return;
            if (g->ignoreParentGroups) return;
        }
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
