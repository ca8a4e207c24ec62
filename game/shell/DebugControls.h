#pragma once
// Whether the scenes show their debug controls (the stage jump, the garage's own-all and reset
// buttons): only when the program was started with --debug-controls.

namespace roadmend {

class DebugControls {
  public:
    DebugControls() = delete;
    static bool shown() { return _shown; }
    static void SetShown(bool shown) { _shown = shown; }

  private:
    static inline bool _shown = false;
};

}  // namespace roadmend
