#pragma once
// Runs the collector's report tasks as timed sequences of the current runtime, on a scene object
// "LogCollector" that survives scene changes. The tasks end with the runtime.

#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

namespace TvlLogCollector {

class ReportTaskRunner : public engine::Component {
  public:
    // The runner of the current runtime, created on first use (a runtime must be current).
    static ReportTaskRunner& Instance();
    // Tasks still running in the current runtime; 0 when no runner or no runtime exists.
    static size_t RunningCount();

    // Starts `task` now; it runs up to its first wait before this returns.
    void Run(engine::Sequence task);

  private:
    size_t Running();

    std::vector<engine::SequenceHandle> _tasks;
};

}  // namespace TvlLogCollector
