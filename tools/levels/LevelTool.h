#pragma once
// The roadmend-levels command line: parses the options and runs one subcommand.

#include <iosfwd>

#include "tools/levels/LevelCommands.h"

namespace roadmend::levels {

class LevelTool {
  public:
    // Process exit codes, as the game's: a problem found (or nothing made), a usage error.
    static constexpr int kExitOk = 0;
    static constexpr int kExitFailure = 1;
    static constexpr int kExitUsage = 2;

    // The process exit code; 0 also for --help and --version. Reports go to `out`, errors and
    // progress to `err`.
    static int Run(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
                   Progress progress = Progress::Hidden);
};

}  // namespace roadmend::levels
