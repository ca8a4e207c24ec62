#pragma once
// Whether the scenes show their debug controls (the stage jump, the garage's own-all and reset
// buttons): only in a run started with --debug-controls. The choice belongs to the run, so every
// new runtime starts with them hidden.

namespace roadmend {

class DebugControls {
  public:
    DebugControls() = delete;
    static bool shown();
    static void SetShown(bool shown);
    // Hidden again, as at a new start.
    static void Reset();

  private:
    struct State;
};

}  // namespace roadmend
