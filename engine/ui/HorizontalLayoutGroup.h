#pragma once
// A LayoutGroup that places its children in a row, left to right.

#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalLayoutGroup : public LayoutGroup {
  public:
    HorizontalLayoutGroup() : LayoutGroup(false) {}
};

}  // namespace engine
