#pragma once
// A label that shows the current episode ("Episode 1-1") from the scene's first frame.

#include "engine/core/Component.h"

namespace roadmend {

class EpisodeText : public engine::Component {
  public:
    static constexpr const char* PREFIX = "Episode ";
    void Start() override;
};

}  // namespace roadmend
