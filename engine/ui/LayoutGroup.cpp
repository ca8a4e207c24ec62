/*
 * Measures a group's children and places them along one axis at a time, adding sizes up on the
 * main axis and taking the largest on the other. GatherChildren fills the child list that both
 * later steps use, so it must run first. CalculateLayoutInput then stores the totals and per-child
 * sizes, and SetLayout for the same axis turns them into positions within the group's current
 * rectangle.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/Axis.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

LayoutSizes SizesOf(const RectTransform* child, int axis, bool control, bool expand) {
    LayoutSizes s;
    if (control) {
        s = LayoutElement::SizesOf(child, axis);
    } else {
        // A size the group doesn't control is fixed: the child's own sizeDelta serves as both min
        // and preferred.
        s.min = s.preferred = AxisOf(child->sizeDelta, axis);
    }
    // Forced expansion gives each child a weight of at least 1, so even children with no flexible
    // size take a share of the spare space.
    if (expand) s.flexible = std::max(s.flexible, 1.0f);
    s.preferred = std::max(s.preferred, s.min);
    return s;
}

}  // namespace

void LayoutGroup::FindRectChildren(std::vector<RectTransform*>& out) const {
    out.clear();
    out.reserve(gameObject()->childCount());
    for (auto& child : gameObject()->children()) {
        if (!child->activeSelf() || child->destroyPending()) continue;
        RectTransform* r = RectTransform::Of(child.get());
        if (r && !LayoutElement::Ignores(r)) out.push_back(r);
    }
    // Reversed after filtering, so skipped children don't affect the order.
    if (reverseArrangement) std::reverse(out.begin(), out.end());
}

std::vector<RectTransform*> LayoutGroup::rectChildren() const {
    std::vector<RectTransform*> out;
    FindRectChildren(out);
    return out;
}

void LayoutGroup::GatherChildren() {
    FindRectChildren(_children);
    // Sizes are matched to children by index, so a new list makes the earlier measurements
    // unusable.
    _measured[0] = _measured[1] = false;
}

void LayoutGroup::CalculateLayoutInput(int axis) {
    const bool isMain = axis == mainAxis();
    const float pad = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
    float totalMin = pad, totalPreferred = pad, totalFlexible = 0;
    const std::vector<RectTransform*>& children = _children;
    std::vector<LayoutSizes>& sizes = _sizes[axis];
    sizes.clear();
    _measured[axis] = true;
    for (RectTransform* child : children) {
        const LayoutSizes s = SizesOf(child, axis, controlSize(axis), forceExpand(axis));
        sizes.push_back(s);
        if (isMain) {
            // Spacing is added after every child and the last one is taken off below: three
            // children of 100 with spacing 10 and padding 5 + 5 total 10 + 330 - 10 = 330.
            totalMin += s.min + spacing;
            totalPreferred += s.preferred + spacing;
            totalFlexible += s.flexible;
        } else {
            // Across the main axis children don't add up; the largest one plus padding decides.
            totalMin = std::max(totalMin, s.min + pad);
            totalPreferred = std::max(totalPreferred, s.preferred + pad);
            totalFlexible = std::max(totalFlexible, s.flexible);
        }
    }
    if (isMain && !children.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    _totalMin[axis] = totalMin;
    _totalPreferred[axis] = std::max(totalMin, totalPreferred);
    _totalFlexible[axis] = totalFlexible;
}

// Splits the space left over by the alignment fraction. With 200 available, padding 10 + 10, 100
// required and a fraction of 0.5, the surplus is 80 and the start is 10 + 40 = 50. When the
// content is too large the surplus is negative, and a non-zero fraction moves the start back past
// the padding.
float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding, float available) const {
    const float pad = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
    const float surplus = available - (requiredSpaceWithoutPadding + pad);
    const float alignment =
        axis == 0 ? HorizontalFraction(childAlignment) : VerticalFraction(childAlignment);
    return (axis == 0 ? padding.left : padding.top) + surplus * alignment;
}

// Children are placed from the parent's top-left corner: `pos` runs right on x and down on y.
void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) const {
    // The size must be written first, because the overload called next reads it back to work out
    // the pivot offset.
    AxisRef(child->sizeDelta, axis) = size;
    SetChildAlongAxis(child, axis, pos);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos) const {
    // Both anchors sit on the parent's top-left corner, so sizeDelta is the child's actual size.
    // The pivot is then offset from there: on y, pos 20 with size 40 and pivot 0.5 gives -20 - 20
    // = -40.
    child->anchorMin = {0, 1};
    child->anchorMax = {0, 1};
    const float size = AxisOf(child->sizeDelta, axis);
    if (axis == 0)
        child->anchoredPosition.x = pos + size * child->pivot.x;
    else
        child->anchoredPosition.y = -pos - size * (1 - child->pivot.y);
}

void LayoutGroup::SetLayout(int axis) {
    RectTransform* self = RectTransform::Of(gameObject());
    if (!self) return;
    const Rect r = self->rect();
    const float size = axis == 0 ? r.width : r.height;
    const float pad = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
    const float alignment =
        axis == 0 ? HorizontalFraction(childAlignment) : VerticalFraction(childAlignment);
    const bool control = controlSize(axis), expand = forceExpand(axis);
    const std::vector<RectTransform*>& children = _children;
    // Measured by the CalculateLayoutInput just before on this axis; measured again otherwise.
    const bool measured = _measured[axis] && _sizes[axis].size() == children.size();
    // A measurement serves one layout only; a second SetLayout without a new calculation reads the
    // children's sizes afresh, though the totals stay as stored.
    _measured[axis] = false;
    auto sizeOf = [&](size_t i) {
        return measured ? _sizes[axis][i] : SizesOf(children[i], axis, control, expand);
    };

    if (axis != mainAxis()) {
        const float inner = size - pad;
        for (size_t i = 0; i < children.size(); ++i) {
            RectTransform* child = children[i];
            const LayoutSizes s = sizeOf(i);
            // A flexible child fills the inner space, others stop at their preferred size: with
            // inner 180, min 50 and preferred 100 the result is 180 or 100. The minimum holds even
            // when the inner space is smaller.
            const float required = std::clamp(inner, s.min, s.flexible > 0 ? size : s.preferred);
            const float start = StartOffset(axis, required, size);
            // An uncontrolled child keeps its size and is only aligned inside the slot computed
            // for it.
            if (control)
                SetChildAlongAxis(child, axis, start, required);
            else
                SetChildAlongAxis(child, axis,
                                  start + (required - AxisOf(child->sizeDelta, axis)) * alignment);
        }
        return;
    }

    float pos = axis == 0 ? padding.left : padding.top;
    float flexibleMultiplier = 0;
    const float surplus = size - _totalPreferred[axis];
    // Space beyond the preferred total either shifts the whole run by the alignment or, if any
    // child is flexible, is shared by weight: 100 spare over weights 1 and 3 gives 25 and 75.
    if (surplus > 0) {
        if (_totalFlexible[axis] == 0)
            pos = StartOffset(axis, _totalPreferred[axis] - pad, size);
        else
            flexibleMultiplier = surplus / _totalFlexible[axis];
    }
    float minMaxLerp = 0;
    // Between the min and preferred totals all children grow in step: size 150 with totals 100 and
    // 200 gives 0.5. Below the min total they stay at min and overflow. The test avoids dividing
    // by zero; equal totals mean each child's min and preferred match, so 0 works.
    if (_totalMin[axis] != _totalPreferred[axis])
        minMaxLerp = Clamp01((size - _totalMin[axis]) / (_totalPreferred[axis] - _totalMin[axis]));
    for (size_t i = 0; i < children.size(); ++i) {
        RectTransform* child = children[i];
        const LayoutSizes s = sizeOf(i);
        const float childSize =
            LerpF(s.min, s.preferred, minMaxLerp) + s.flexible * flexibleMultiplier;
        if (control)
            SetChildAlongAxis(child, axis, pos, childSize);
        else
            SetChildAlongAxis(child, axis,
                              pos + (childSize - AxisOf(child->sizeDelta, axis)) * alignment);
        // Advances by the slot, not by the child's own size, so uncontrolled children in expanded
        // slots stay evenly spread.
        pos += childSize + spacing;
    }
}

}  // namespace engine
