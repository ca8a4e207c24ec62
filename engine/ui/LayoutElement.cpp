/*
 * Answers what size a layout should read from an object on one axis, taking each value from an
 * enabled LayoutElement first and from the object's own content otherwise. The single-value
 * queries all go through SizesOf, so the same fallbacks and the same rule that preferred is at
 * least min hold whichever one is called.
 */
#include "engine/ui/LayoutElement.h"

#include <algorithm>

#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// A disabled element counts as absent, so its sizes and its ignoreLayout flag both stop applying.
const LayoutElement* ElementOf(const RectTransform::Parts& parts) {
    const LayoutElement* e = parts.element;
    return e && e->enabled() ? e : nullptr;
}

const LayoutGroup* GroupOf(const RectTransform::Parts& parts) {
    const LayoutGroup* g = parts.group;
    return g && g->enabled() ? g : nullptr;
}

// What the object's own content asks for when no LayoutElement says otherwise.
float ContentPreferred(const RectTransform::Parts& parts, int axis) {
    // The first enabled source wins: a group hides a text or image on the same object, and a
    // disabled one falls through to the next.
    if (const LayoutGroup* g = GroupOf(parts)) return g->preferredSize(axis);
    if (const Text* t = parts.text; t && t->enabled())
        return axis == 0 ? t->preferredWidth() : t->preferredHeight();
    if (const Image* i = parts.image; i && i->enabled())
        return axis == 0 ? i->nativeSize().x : i->nativeSize().y;
    return 0;
}

}  // namespace

bool LayoutElement::Ignores(const RectTransform* rect) {
    const LayoutElement* e = ElementOf(rect->parts());
    return e && e->ignoreLayout;
}

LayoutSizes LayoutElement::SizesOf(const RectTransform* rect, int axis) {
    LayoutSizes s;
    const RectTransform::Parts& parts = rect->parts();
    const LayoutElement* e = ElementOf(parts);
    const LayoutGroup* g = GroupOf(parts);
    const float setMin = e ? (axis == 0 ? e->minWidth : e->minHeight) : -1;
    const float setPreferred = e ? (axis == 0 ? e->preferredWidth : e->preferredHeight) : -1;
    const float setFlexible = e ? (axis == 0 ? e->flexibleWidth : e->flexibleHeight) : -1;
    s.min = setMin >= 0 ? setMin : (g ? g->minSize(axis) : 0);
    // Raised to the minimum, so min 50 with preferred 20 gives 50; zero is a set value, and only
    // negatives fall back.
    s.preferred = std::max(setPreferred >= 0 ? setPreferred : ContentPreferred(parts, axis), s.min);
    s.flexible = setFlexible >= 0 ? setFlexible : (g ? g->flexibleSize(axis) : 0);
    return s;
}

float LayoutElement::MinSize(const RectTransform* rect, int axis) {
    return SizesOf(rect, axis).min;
}
float LayoutElement::PreferredSize(const RectTransform* rect, int axis) {
    return SizesOf(rect, axis).preferred;
}
float LayoutElement::FlexibleSize(const RectTransform* rect, int axis) {
    return SizesOf(rect, axis).flexible;
}

}  // namespace engine
