#pragma once
// Sizes its own rectangle to what it holds: on each axis left alone, or set to the preferred (or
// minimum) size of its layout group or text. Scroll contents use it to grow with their rows.

#include "engine/core/Component.h"

namespace engine {

class ContentSizeFitter : public Component {
  public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    // Sets the size on one axis (after the layout input of that axis was calculated).
    void SetLayout(int axis);
};

}  // namespace engine
