#pragma once
// The ending after the last stage is cleared: a zoom onto the car while the road fades, the
// driver figure with its animation and sounds, then the credits fading in and scrolling down.

#include "engine/core/Sequence.h"

namespace roadmend {

class StageController;

class StageEnding {
  public:
    static constexpr float CREDITS_FADE_SECONDS = 3.0f;
    static constexpr float CREDITS_SCROLL_PER_SECOND = 0.02f;
    // The camera ends at this part of its size (a two-fold zoom).
    static constexpr float ZOOM = 0.5f;

    explicit StageEnding(StageController& stage) : _stage(stage) {}

    engine::Sequence Play(float zoomTime);

  private:
    engine::Sequence Zoom(float zoomTime);
    engine::Sequence Credits();

    StageController& _stage;
};

}  // namespace roadmend
