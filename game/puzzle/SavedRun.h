#pragma once
// The stage flow's counters as the saved game keeps them: read into a run, and a plan's counters
// written back. What belongs to the run on screen only (pause, choices) is kept by the caller.

#include "game/rules/StageFlow.h"

namespace roadmend {

class SavedRun {
  public:
    SavedRun() = delete;

    // `local` with the saved counters put in.
    static RunState Load(const RunState& local);
    // Writes the counters of `run` that differ from the saved ones.
    static void Store(const RunState& run);
};

}  // namespace roadmend
