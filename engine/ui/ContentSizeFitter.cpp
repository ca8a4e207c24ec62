/*
 * Resizes the object's own rectangle, one axis per call, to the minimum or preferred size that
 * LayoutElement reports, leaving the anchors to SetSizeWithCurrentAnchors and doing nothing on an
 * unconstrained axis.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::SetLayout(int axis) {
    RectTransform* r = RectTransform::Of(gameObject());
    const FitMode fit = axis == 0 ? horizontalFit : verticalFit;
    if (!r || fit == FitMode::Unconstrained) return;
    const float size = fit == FitMode::MinSize ? LayoutElement::MinSize(r, axis)
                                               : LayoutElement::PreferredSize(r, axis);
    r->SetSizeWithCurrentAnchors(axis, size);
}

}  // namespace engine
