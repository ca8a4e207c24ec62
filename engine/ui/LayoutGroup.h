#pragma once
// Places the active children of its object one after another along an axis (a row or a column),
// inside padding, with spacing, aligned as a block; optionally sizing them (from their preferred
// and flexible sizes) and stretching them to fill. Layouts are rebuilt on every UI refresh and on
// LayoutRebuilder::ForceRebuildLayoutImmediate.

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class RectTransform;

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    constexpr bool operator==(const RectOffset&) const = default;
};

class LayoutGroup : public Component {
  public:
    RectOffset padding;
    float spacing = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool reverseArrangement = false;

    // 0: a row (horizontal), 1: a column (vertical).
    int mainAxis() const { return _vertical ? 1 : 0; }

    // Sizes this group wants on an axis (after CalculateLayoutInput for that axis).
    float minSize(int axis) const { return _totalMin[axis]; }
    float preferredSize(int axis) const { return _totalPreferred[axis]; }
    float flexibleSize(int axis) const { return _totalFlexible[axis]; }

    // Finds the children that take part, once per layout pass: the CalculateLayoutInput and
    // SetLayout calls that follow, on both axes, work on these.
    void GatherChildren();
    // Measures the gathered children on an axis (children's own groups measured first).
    void CalculateLayoutInput(int axis);
    // Sizes and places, on an axis, the gathered children, at the sizes the CalculateLayoutInput
    // just before on that axis measured.
    void SetLayout(int axis);

    // The active children that take part (no LayoutElement with ignoreLayout).
    std::vector<RectTransform*> rectChildren() const;

  protected:
    explicit LayoutGroup(bool vertical) : _vertical(vertical) {}

  private:
    void FindRectChildren(std::vector<RectTransform*>& out) const;
    void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) const;
    void SetChildAlongAxis(RectTransform* child, int axis, float pos) const;
    float StartOffset(int axis, float requiredSpaceWithoutPadding, float available) const;
    bool controlSize(int axis) const { return axis == 0 ? childControlWidth : childControlHeight; }
    bool forceExpand(int axis) const {
        return axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    }
    bool _vertical;
    float _totalMin[2] = {0, 0}, _totalPreferred[2] = {0, 0}, _totalFlexible[2] = {0, 0};
    std::vector<RectTransform*> _children;  // found by the last GatherChildren
    std::vector<LayoutSizes> _sizes[2];     // theirs, per axis, as it measured them
    bool _measured[2] = {false, false};     // ... for the SetLayout that follows it
};

}  // namespace engine
