#include "engine/ui/LayoutElement.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

const LayoutElement* ElementOf(const RectTransform* r) {
    auto* e = r->gameObject()->GetComponent<LayoutElement>();
    return e && e->enabled() ? e : nullptr;
}

const LayoutGroup* GroupOf(const RectTransform* r) {
    auto* g = r->gameObject()->GetComponent<LayoutGroup>();
    return g && g->enabled() ? g : nullptr;
}

// What the object's own content asks for when no LayoutElement says otherwise.
float ContentPreferred(const RectTransform* r, int axis) {
    if (const LayoutGroup* g = GroupOf(r)) return g->preferredSize(axis);
    SceneObject* o = r->gameObject();
    if (auto* t = o->GetComponent<Text>(); t && t->enabled()) return axis == 0 ? t->preferredWidth() : t->preferredHeight();
    if (auto* i = o->GetComponent<Image>(); i && i->enabled()) return axis == 0 ? i->nativeSize().x : i->nativeSize().y;
    return 0;
}

}  // namespace

bool LayoutElement::Ignores(const RectTransform* rect) {
    const LayoutElement* e = ElementOf(rect);
    return e && e->ignoreLayout;
}

float LayoutElement::MinSize(const RectTransform* rect, int axis) {
    if (const LayoutElement* e = ElementOf(rect)) {
        float v = axis == 0 ? e->minWidth : e->minHeight;
        if (v >= 0) return v;
    }
    if (const LayoutGroup* g = GroupOf(rect)) return g->minSize(axis);
    return 0;
}

float LayoutElement::PreferredSize(const RectTransform* rect, int axis) {
    if (const LayoutElement* e = ElementOf(rect)) {
        float v = axis == 0 ? e->preferredWidth : e->preferredHeight;
        if (v >= 0) return std::max(v, MinSize(rect, axis));
    }
    return std::max(ContentPreferred(rect, axis), MinSize(rect, axis));
}

float LayoutElement::FlexibleSize(const RectTransform* rect, int axis) {
    if (const LayoutElement* e = ElementOf(rect)) {
        float v = axis == 0 ? e->flexibleWidth : e->flexibleHeight;
        if (v >= 0) return v;
    }
    if (const LayoutGroup* g = GroupOf(rect)) return g->flexibleSize(axis);
    return 0;
}

}  // namespace engine
