#pragma once
// The two one-time tutorials over a stage: how to turn a tile ("Rotate", when the car is first
// released on stage 1) and what a fork is ("Forked", at the first fork). A tutorial stops the run
// and counts as seen as soon as it opens; its close button comes after CLOSE_DELAY seconds of play
// (a pause does not count), and after "Forked" the car waits as long again.

#include <string>

#include "engine/core/Sequence.h"

namespace roadmend {

class StageController;

class StageTutorials {
  public:
    static constexpr float CLOSE_DELAY = 2.0f;
    static constexpr const char* ROTATE = "Rotate";
    static constexpr const char* FORKED = "Forked";

    explicit StageTutorials(StageController& stage) : _stage(stage) {}

    void Open(const std::string& name);
    engine::Sequence ActivateCloseButton();
    void Close();
    // The open tutorial, or the last one opened in this run; "" for none.
    const std::string& name() const { return _name; }
    bool open() const { return _open; }

  private:
    StageController& _stage;
    std::string _name;
    bool _open = false;
};

}  // namespace roadmend
