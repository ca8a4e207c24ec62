#pragma once
// The level tool's subcommands over a static data document; each returns the process exit code
// and writes its report to `out` (progress of long runs goes to `err`).

#include <iosfwd>
#include <string>
#include <vector>

#include "tools/levels/HumanPlayer.h"
#include "tools/levels/LevelGenerator.h"
#include "tools/levels/StageCurve.h"

namespace roadmend::levels {

// Progress lines redraw themselves with carriage returns, which only a terminal shows as meant.
enum class Progress { Hidden, Shown };

class LevelCommands {
  public:
    LevelCommands(std::ostream& out, std::ostream& err, Progress progress = Progress::Hidden)
        : _out(out), _err(err), _progress(progress) {}

    // The solver's search budget for check, solve and stats (routes tried, search steps).
    void SetSearch(int maxRoutes, int maxExpansions) {
        _search.maxRoutes = maxRoutes;
        _search.maxExpansions = maxExpansions;
    }

    // The model of a normal player that check and stats measure stages by.
    void SetHumanModel(const HumanModel& model) { _human = model; }

    // The document's problems, then every stage that cannot be cleared (or that the search could
    // not decide), leaves less than StageCurve::kMinSlackSeconds of slack, has the same board as
    // an earlier stage, shares most of it or drives the same road, or that a normal player
    // (HumanModel) clears within HumanMeasure::kTries tries less than kFloorWithinTries of the
    // time.
    int Check(const std::string& file);
    static constexpr double kFloorWithinTries = 0.5;
    int Solve(const std::string& file, const std::vector<int>& stages, bool fixedCar);
    // Per-stage numbers and per-episode medians; with `plotFile`, the curve drawn as a PNG too.
    int Stats(const std::string& file, const std::string& plotFile = {});
    int Generate(const GeneratorOptions& options);

  private:
    StageCurve SolveAll(const StaticDocument& doc);
    // Progress of a long run on `err`, wiped before the report goes on so that the two streams do
    // not mix on one terminal.
    void ShowProgress(const std::string& text);
    void ClearProgress();

    std::ostream& _out;
    std::ostream& _err;
    Progress _progress;
    size_t _progressWidth = 0;
    SolverOptions _search;
    HumanModel _human;
};

}  // namespace roadmend::levels
