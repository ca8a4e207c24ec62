#pragma once
// The difficulty curve of a whole document: every stage solved as the player model plays it, its
// numbers, the ideas it uses, and the per-episode medians a designer reads the curve by.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/rules/StaticDocument.h"
#include "tools/levels/HumanPlayer.h"
#include "tools/levels/LevelStats.h"

namespace roadmend::levels {

// The things a stage can ask of the player beyond turning pieces into line. A trap is a road that
// looks cheaper than the one that works but fails on a locked join (HumanMeasure::traps).
enum class Idea { Lock, Fork, DeadEnd, Crossroads, Queue, Crossing, Trap };
constexpr int kIdeaCount = 7;

struct CurvePoint {
    int stage = 0;
    std::string episodeID;
    bool readable = false;  // false: the record has problems
    bool solvable = false;
    bool unknown = false;  // not solved, but the search was cut short: not proven unsolvable
    std::string reason;    // why not, when not
    float speed = 0;
    LevelStats stats;
    std::vector<int> route;  // the board cells the solution drives, in order
    HumanMeasure human;      // how a normal player fares

    bool Uses(Idea idea) const;
};

struct EpisodeMedians {
    std::string id;
    int stages = 0;
    double taps = 0;
    double slack = 0;  // of the stages that need a tap
    double speed = 0;
    double difficulty = 0;
    double attempts = 0;  // a normal player's expected attempts
};

class StageCurve {
  public:
    // Less slack than this is unfair: only the solver's best plan would win.
    static constexpr double kMinSlackSeconds = 0.8;
    // A stage that a normal player expects to clear in this many fewer tries than the one before
    // it in the same episode breaks the curve.
    static constexpr double kSharpDrop = 0.25;

    // Solves every stage key of the document; `progress` hears each stage before it is solved.
    static StageCurve Of(const StaticDocument& doc,
                         const std::function<void(int stage, size_t index)>& progress = {},
                         const SolverOptions& options = {}, const HumanModel& model = {});

    const std::vector<CurvePoint>& points() const { return _points; }
    // Episodes in stage order, with the medians of their solvable stages.
    std::vector<EpisodeMedians> Episodes() const;
    // Stages whose expected attempts fall kSharpDrop or more below the stage before in their
    // episode.
    std::vector<int> SharpDrops() const;
    // The first stage that uses the idea, if any does.
    std::optional<int> Introduction(Idea idea) const;

    static const char* IdeaName(Idea idea);
    static std::optional<Idea> IdeaNamed(const std::string& name);
    static double Median(std::vector<double> values);

  private:
    std::vector<CurvePoint> _points;
};

}  // namespace roadmend::levels
