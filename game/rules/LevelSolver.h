#pragma once
// Decides whether a player can bring the car to End on a stage, by driving the real car logic over
// the real board model frame by frame, with no engine and no art. The player taps at most one tile
// every 0.35 s (never while a turn still shows), never a tile under the car, never a tile while
// its change animation runs; the car waits 3 s after release and then drives as in the game. The
// search tries routes (cheapest first) and, for each, taps the tiles the route needs in order, as
// early as allowed; when the car goes astray it learns which joins misled it and tries again with
// those tiles turned away or turned later.
//
// A plan never taps a tile back and forth: the goals that want a tile at once narrow the codes it
// may show together, a goal that would leave it no code waits for the earlier ones, and each tap
// moves towards the first code that serves them, so a tile's taps are the fewest that take it
// through the codes its goals ask for in turn. The verdict is "solvable" with a plan, "not
// solvable" only when every route there is was tried, and "unknown" when the route search was cut
// short by its budget.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include <memory>

#include "game/rules/CarRoad.h"
#include "game/rules/PlayBoard.h"
#include "game/rules/Result.h"
#include "game/rules/RoutePlanner.h"

namespace roadmend {

struct SolverOptions {
    bool turningCar = true;    // false: an unturned car ("rotate" 0)
    float speedFactor = 1.0f;  // 0.7 for the slow car
    int maxRoutes = 64;  // routes tried before the verdict is "unknown"
    int maxExpansions = RoutePlanner::kDefaultExpansions;
    bool computeSlack = true;
};

struct Tap {
    int frame = 0;
    int cell = 0;
    bool operator==(const Tap&) const = default;
};

struct RouteStep {
    int cell = 0;   // board index, Board::START or Board::END
    int frame = 0;  // the car's front enters the cell
};

struct PieceChange {
    int cell = 0;
    int frame = 0;  // the next piece came on behind the car (its change animation starts)
};

struct SolveResult {
    bool solvable = false;
    bool unknown = false;  // not solved, and the route search stopped before it found every route
    std::string reason;    // why not, when not
    std::vector<Tap> taps;
    // Per tap: the index in `route` of the decision it keeps a misleading join away from (the
    // tap turns a decoy away), or -1 for a tap that lays the road itself.
    std::vector<int> tapDecisions;
    std::vector<RouteStep> route;
    int finishFrame = 0;
    std::optional<int> slackFrames;  // how much later the last tap may come; none without taps
    int routesFound = 0;
    int routesTried = 0;
    // Routes tried before the plan's that a locked join beside a junction ruins: roads that look
    // cheaper than the one that works.
    int trapRoutes = 0;
    // The junctions of those routes where a locked join misled the car, each once, in the order
    // the routes were tried.
    std::vector<int> trapJunctions;
    int runs = 0;
    int pops = 0;  // pieces that changed behind the car
    std::vector<PieceChange> changes;
    int maxCombo = 0;
};

class LevelSolver {
  public:
    // The solver plays on a PlayBoard, ticked once a frame before the frame's tap as the stage
    // ticks its own, so its taps are refused exactly when the game's are.
    static constexpr int kFramesPerSecond = PlayBoard::kFramesPerSecond;
    // 0.35 s between two taps of a quick player, and never while the last turn still shows.
    static constexpr int kTapGapFrames = PlayBoard::kTurnFrames > 21 ? PlayBoard::kTurnFrames : 21;
    static constexpr int kMaxFrames = 60 * 600;

    explicit LevelSolver(SolverOptions options = {});

    SolveResult Solve(const LevelRecord& record);
    // Plays a fixed list of taps and reports how the run ends (with the route it took).
    Result Replay(const LevelRecord& record, const std::vector<Tap>& taps,
                  SolveResult* detail = nullptr);
    // Per tap of a plan that succeeds: the latest frame it may come with the taps before it as
    // planned and the ones after it as planned or, where they would come sooner, right after it.
    std::vector<int> Deadlines(const LevelRecord& record, const std::vector<Tap>& taps);

  private:
    struct Goal;
    struct Outcome;
    Outcome Run(const LevelRecord& record, const Route* route, std::vector<Goal>* goals,
                const std::vector<Tap>* replay);
    // The cell the goals want tapped now, after tapping it; Board::NONE when none wants a tap the
    // board takes. `pieces` is how many pieces each cell has shown so far.
    int CellToTap(const std::vector<Goal>& goals, int progress,
                  const std::array<int, LevelRecord::kCells>& pieces, int& decision);
    // False when nothing can keep the car on the route; `lockedJoin` then says whether a join
    // no tap can change misled it.
    bool Repair(const LevelRecord& record, const Route& route, const Outcome& outcome,
                std::vector<Goal>& goals, std::string& why, bool& lockedJoin);
    std::optional<int> Slack(const LevelRecord& record, const std::vector<Tap>& taps);

    std::shared_ptr<PlayBoard> _play;
    CarRoad _road;
    SolverOptions _options;
    int _runs = 0;
};

}  // namespace roadmend
