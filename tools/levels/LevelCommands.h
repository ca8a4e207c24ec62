#pragma once
// The level tool's subcommands over a static data document; each returns the process exit code
// and writes its report to `out` (progress of long runs goes to `err`).

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace roadmend::levels {

class StageBoard;

class LevelCommands {
public:
    LevelCommands(std::ostream& out, std::ostream& err) : _out(out), _err(err) {}

    int Check(const std::string& file);
    int Solve(const std::string& file, const std::vector<int>& stages, bool fixedCar);
    int Stats(const std::string& file);
    int Generate(const std::string& episode, double difficulty, uint64_t seed);

private:
    std::ostream& _out;
    std::ostream& _err;
};

}  // namespace roadmend::levels
