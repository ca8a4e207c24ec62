#pragma once
// The roadmend-levels command line: parses the options and runs one subcommand.

#include <iosfwd>

namespace roadmend::levels {

class LevelTool {
  public:
    // The process exit code; 0 also for --help. Reports go to `out`, errors and progress to `err`.
    static int Run(int argc, const char* const* argv, std::ostream& out, std::ostream& err);
};

}  // namespace roadmend::levels
