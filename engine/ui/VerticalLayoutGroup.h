#pragma once
// A LayoutGroup that places its children in a column, top to bottom.

#include "engine/ui/LayoutGroup.h"

namespace engine {

class VerticalLayoutGroup : public LayoutGroup {
  public:
    VerticalLayoutGroup() : LayoutGroup(true) {}
};

}  // namespace engine
