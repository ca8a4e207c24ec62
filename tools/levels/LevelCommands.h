#pragma once
// The level tool's subcommands over a static data document; each returns the process exit code
// and writes its report to `out` (progress of long runs goes to `err`).

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace roadmend::levels {

class LevelCommands {
  public:
    LevelCommands(std::ostream& out, std::ostream& err) : _out(out), _err(err) {}

    int Check(const std::string& file);
    int Solve(const std::string& file, const std::vector<int>& stages, bool fixedCar);
    int Stats(const std::string& file);
    int Generate(const std::string& episode, double difficulty, uint64_t seed);

  private:
    // Progress of a long run on `err`, wiped before the report goes on so that the two streams do
    // not mix on one terminal.
    void ShowProgress(const std::string& text);
    void ClearProgress();

    std::ostream& _out;
    std::ostream& _err;
    size_t _progressWidth = 0;
};

}  // namespace roadmend::levels
