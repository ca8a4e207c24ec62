/*
 * Looks for a way to win a level by driving the game's own car over a board in play, frame by
 * frame, with planned taps. Solve takes routes from the planner, turns a route's visits into goals
 * and lets Run play them; after a failure Repair adjusts the goals for another attempt or gives
 * the route up. Replay, Deadlines and Slack run a fixed tap list through the same simulation. All
 * runs share one board, which Run reloads at its start, so runs must follow one another and not
 * overlap.
 */
#include "game/rules/LevelSolver.h"

#include <algorithm>
#include <array>
#include <functional>

#include "game/rules/CarDriver.h"
#include "game/rules/Constants.h"
#include "game/rules/MathUtil.h"

namespace roadmend {

// A wish that one cell show one of some codes while the car's progress lies between two inclusive
// bounds. The goal of visit i has priority 2i and a turn-away goal for visit u has 2u + 1, which
// puts it between the goals of visits u and u + 1.
struct LevelSolver::Goal {
    int cell = 0;
    int piece = 0;
    std::vector<int> codes;  // any of these will do
    int priority = 0;        // lower first
    int activeFrom = 0;      // the car's progress from which the player works on it
    int activeUntil = 0;     // the last progress at which it still matters
    int decisionVisit = -1;  // for a turn-away goal: the visit whose decision it protects
};

// What one run produced. `tapDecisions` matches `taps` one for one in a planned run and stays
// empty in a replay; `pops` and `changes` are copied only when the driver itself ends the run.
struct LevelSolver::Outcome {
    Result result = Result::None;
    int progress = 0;  // route visits the front has entered
    bool strayed = false;
    std::vector<Tap> taps;
    std::vector<int> tapDecisions;
    std::vector<RouteStep> steps;
    std::vector<unsigned> joinedAtDecision;  // per visit: usable sides at its last decision frame
    int frames = 0;
    int pops = 0;
    std::vector<PieceChange> changes;
    int maxCombo = 0;
};

namespace {

int Side(Direction d) {
    return static_cast<int>(d);
}

// Records the pieces that come on behind the car (the board starts their change lock itself).
class SolverEvents : public CarDriverEvents {
  public:
    // Index of the piece a cell shows now, from 0. It rises only when a queued piece is about to
    // come on, so it stays within the cell's queue.
    std::array<int, LevelRecord::kCells> piece{};
    int frame = 0;
    int pops = 0;
    std::vector<PieceChange> changes;

    void OnTileLeaving(int cell) override {
        if (cell < 0 || cell >= LevelRecord::kCells) return;
        ++piece[static_cast<size_t>(cell)];
        ++pops;
        changes.push_back({cell, frame});
    }
};

// The largest delay in frames for which `works` holds, given that it holds for 0 and, from some
// delay on, no longer: found by doubling to a failing delay, then halving the gap.
int LargestWorkingDelay(int most, const std::function<bool(int)>& works) {
    // If delays up to 5 work, doubling passes 1, 2 and 4 and fails at 8; halving then fails at 6,
    // passes at 5 and returns 5. Delay 0 is taken on trust, and once doubling reaches `most` that
    // bound counts as failing without a run.
    int lo = 0, hi = 1;
    while (hi < most && works(hi)) {
        lo = hi;
        hi *= 2;
    }
    while (hi - lo > 1) {
        const int mid = (lo + hi) / 2;
        (works(mid) ? lo : hi) = mid;
    }
    return lo;
}

// Ends because taps run in closed cycles: 3 gives 3, 4, 6, 5, while a dead end gives only itself.
std::vector<int> Orbit(int code) {
    std::vector<int> codes{code};
    for (int c = Constants::RotateTile(code); c != code; c = Constants::RotateTile(c))
        codes.push_back(c);
    return codes;
}

}  // namespace

// The road shares the board object, so what Run loads is at once what the car drives on. Members
// are initialised in declaration order, so _play has to be declared before _road.
LevelSolver::LevelSolver(SolverOptions options)
    : _play(std::make_shared<PlayBoard>()), _road(_play), _options(options) {}

// Makes at most one tap and returns its cell, or NONE when nothing needs or accepts a tap.
// `decision` is written only along with a tap. The goals must already be sorted by priority.
int LevelSolver::CellToTap(const std::vector<Goal>& goals, int progress,
                           const std::array<int, LevelRecord::kCells>& pieces, int& decision) {
    // Goals come in priority order: each active goal narrows the codes its cell may show, unless
    // it would leave none, in which case it waits for the goals before it.
    std::array<std::vector<int>, LevelRecord::kCells> wanted;
    std::array<int, LevelRecord::kCells> decisions;
    decisions.fill(-1);
    std::vector<int> cells;  // in the order of their first active goal
    for (const Goal& g : goals) {
        if (progress < g.activeFrom || progress > g.activeUntil) continue;
        // A cell visited more than once has a goal for more than one piece; those for a piece not
        // showing now are passed over.
        if (pieces[static_cast<size_t>(g.cell)] != g.piece) continue;
        std::vector<int>& codes = wanted[static_cast<size_t>(g.cell)];
        int& why = decisions[static_cast<size_t>(g.cell)];
        if (codes.empty()) {
            codes = g.codes;
            cells.push_back(g.cell);
            if (why < 0) why = g.decisionVisit;
            continue;
        }
        std::vector<int> both;
        for (int c : codes)
            if (std::find(g.codes.begin(), g.codes.end(), c) != g.codes.end()) both.push_back(c);
        // Codes {3, 4} met by {4, 6} narrow to {4}. With nothing in common the later goal waits,
        // and one that removes no code is not named as the reason for a tap.
        if (both.empty() || both.size() == codes.size()) continue;
        codes = std::move(both);
        if (why < 0) why = g.decisionVisit;
    }
    // Taps only turn one way, so stopping at the first code that serves every goal is the
    // fewest taps through the codes the goals ask for in turn.
    for (int cell : cells) {
        const std::vector<int>& codes = wanted[static_cast<size_t>(cell)];
        if (std::find(codes.begin(), codes.end(), _play->board().cell(cell).tileNum) != codes.end())
            continue;
        // A refused tap moves on to the next cell, so one blocked cell does not hold up the
        // others. It is tried again on the next frame.
        if (_play->Tap(cell)) {
            decision = decisions[static_cast<size_t>(cell)];
            return cell;
        }
    }
    return Board::NONE;
}

// Plays the level once from the start. With `goals` the taps are chosen on the way; with `replay`
// they come from a list. Only a run with `route` watches for straying and records the joins at
// decisions.
LevelSolver::Outcome LevelSolver::Run(const LevelRecord& record, const Route* route,
                                      std::vector<Goal>* goals, const std::vector<Tap>* replay) {
    ++_runs;
    // No draw is passed, so the pieces stand as the record has them.
    record.LoadBoard(_play->board());
    _play->Restart();
    SolverEvents events;
    CarDriver driver(_road, events);
    CarDriver::Setup setup;
    setup.isCarRotate = _options.turningCar;
    driver.Reset(setup, record.speed * _options.speedFactor, false);

    Outcome out;
    const int visits = route ? static_cast<int>(route->visits.size()) : 0;
    out.joinedAtDecision.assign(static_cast<size_t>(visits), 0u);
    out.steps.push_back({Board::START, 0});
    // Repair appends its goals at the end, so they are put in order here, in the caller's own
    // list. A stable sort keeps goals of equal priority in the order they were added.
    if (goals)
        std::stable_sort(goals->begin(), goals->end(),
                         [](const Goal& a, const Goal& b) { return a.priority < b.priority; });

    const float dt = PlayBoard::FrameSeconds();
    int lastFront = driver.state().frontTile;
    int ready = 0;
    size_t nextReplay = 0;
    for (int frame = 0; frame < kMaxFrames; ++frame) {
        events.frame = frame;
        // The order of tick, tap and step is the same for planned and replayed taps, so a planned
        // list meets the same board states when it is replayed.
        _play->Tick();

        // The player's tap of this frame comes before the car moves.
        if (replay) {
            // Several taps may share a frame. The list has to be in frame order, since a tap whose
            // frame has gone by would hold back those after it.
            while (nextReplay < replay->size() && (*replay)[nextReplay].frame == frame) {
                // The result is still None here, which callers count as no success.
                if (!_play->Tap((*replay)[nextReplay].cell))
                    return out;  // not a tap a player can make
                out.taps.push_back((*replay)[nextReplay++]);
            }
        } else if (goals && frame >= ready) {
            int decision = -1;
            const int cell = CellToTap(*goals, out.progress, events.piece, decision);
            if (cell != Board::NONE) {
                out.taps.push_back({frame, cell});
                // The decision's step in the route: Start comes first.
                out.tapDecisions.push_back(decision >= 0 ? decision + 1 : -1);
                ready = frame + kTapGapFrames;
            }
        }

        const CarDriver::State& st = driver.state();
        if (route && st.frontTile != Board::NONE && out.progress >= 1 && out.progress <= visits) {
            // Overwritten on each frame that passes the test below, so the mask left for a visit
            // is the one from its last such frame.
            const core::Vec2 r = driver.GetRelativePoint(driver.GetFrontOrRearPosition(true));
            if (r.x <= 0.5f && r.y <= 0.5f)
                out.joinedAtDecision[static_cast<size_t>(out.progress - 1)] =
                    _play->board().UsableSides(st.frontTile, st.direction);
        }
        driver.Step(dt);
        out.frames = frame + 1;
        out.maxCombo = std::max(out.maxCombo, driver.state().comboCount);

        const int front = driver.state().frontTile;
        // Moments with no front tile are ignored and leave lastFront alone, so returning to the
        // same tile is not counted as a new step.
        if (front != lastFront && front != Board::NONE) {
            lastFront = front;
            const int index = front;
            out.steps.push_back({index, frame + 1});
            if (route) {
                const int expected = out.progress < visits
                                         ? route->visits[static_cast<size_t>(out.progress)].cell
                                         : Board::END;
                // Returns before progress rises, so progress - 1 still names the visit the car
                // left the wrong way. After straying from visit 2, progress is 3.
                if (index != expected) {
                    out.strayed = true;
                    out.result = Result::Fail;
                    return out;
                }
            }
            ++out.progress;
        }
        if (driver.state().result != Result::None) {
            out.result = driver.state().result;
            out.pops = events.pops;
            out.changes = events.changes;
            return out;
        }
    }
    // Running out of frames counts as a failure.
    out.result = Result::Fail;
    return out;
}

// Reads from a failed run which visit went wrong and changes the goals so that misleading
// neighbours are turned away in time. True means the goals changed and another run is worthwhile;
// false gives the reason in `why`. `lockedJoin` is set only when the misleading join cannot be
// turned at all.
bool LevelSolver::Repair(const LevelRecord& record, const Route& route, const Outcome& outcome,
                         std::vector<Goal>& goals, std::string& why, bool& lockedJoin) {
    lockedJoin = false;
    // The visit whose decision or exit went wrong: the tile the front was in.
    const int u = outcome.progress - 1;
    if (u < 0) {
        why = "the first tile is not joined to Start in time";
        return false;
    }
    if (u >= static_cast<int>(route.visits.size())) {
        why = "the last tile is not joined to End in time";
        return false;
    }
    const Visit& v = route.visits[static_cast<size_t>(u)];
    // A car heading d leaves through the side opposite the one it entered by: heading Left (1)
    // leaves through side 3, the left edge.
    const int exitSide = MathUtil::mod(Side(v.exit) + 2, 4);
    // Usable sides 0b1100 with exit side 2 leave 0b1000, so side 3 misled the car. Nothing left
    // means no wrong way was open, and turning neighbours away would not help.
    const unsigned extra = outcome.joinedAtDecision[static_cast<size_t>(u)] & ~(1u << exitSide);
    if (!extra) {
        why = "not enough time to turn the tiles ahead of the car";
        return false;
    }
    bool changed = false;
    for (int s = 0; s < 4; ++s) {
        if (!(extra & (1u << s))) continue;
        const Direction towards = static_cast<Direction>(MathUtil::mod(s + 2, 4));
        const int m = RoutePlanner::Next(v.cell, towards);
        // A neighbour outside the level's own cells has no piece the player could turn.
        if (m < 0 || m >= LevelRecord::kCells) {
            why = "a fixed join misleads the car";
            lockedJoin = true;
            return false;
        }
        // The piece that neighbour shows while the car decides, from the passes before.
        int passes = 0;
        for (int i = 0; i < u; ++i)
            if (route.visits[static_cast<size_t>(i)].cell == m) ++passes;
        // Each earlier pass brought on one queued piece until the last, which stays: after three
        // passes a cell of two pieces shows index 1.
        const int piece = std::min(passes, static_cast<int>(record.pieces[m].size()) - 1);
        const int code = record.pieces[m][static_cast<size_t>(piece)];
        if (!RoutePlanner(record).Turnable(m, code)) {
            why = "a locked join misleads the car";
            lockedJoin = true;
            return false;
        }
        // The turns of the neighbour's piece that are closed towards the car. A horizontal
        // straight (1) to the right of the car's tile touches it with side 3, so only the vertical
        // one (2) remains.
        std::vector<int> away;
        for (int c : Orbit(code))
            if (!Constants::OpenSides(c)[MathUtil::mod(s + 2, 4)]) away.push_back(c);
        bool known = false;
        // One turn-away goal per neighbour and decision is enough. If it is already there and the
        // car was still misled, nothing changes and the route can be given up.
        for (const Goal& g : goals)
            if (g.decisionVisit == u && g.cell == m) known = true;
        if (!known) {
            // Progress is u + 1 while the front is in visit u, so the goal holds from the start
            // until that decision is over.
            goals.push_back({m, piece, away, 2 * u + 1, 0, u + 1, u});
            changed = true;
        }
        // Its own later turn waits until this decision is over.
        for (Goal& g : goals) {
            // Only route goals that still matter after this visit are put off. Progress u + 2 is
            // reached when the front enters the next tile, which lies on the exit side and so is a
            // different cell from this neighbour.
            if (g.cell == m && g.decisionVisit < 0 && g.activeUntil > u && g.activeFrom < u + 2) {
                g.activeFrom = u + 2;
                changed = true;
            }
        }
    }
    if (!changed) why = "the car is misled by joins that cannot be turned away in time";
    return changed;
}

// Tries routes in the planner's order and stops at the first that a run completes. A route ends
// when Repair has nothing left to change or its attempts run out.
SolveResult LevelSolver::Solve(const LevelRecord& record) {
    _runs = 0;
    SolveResult result;
    RoutePlanner planner(record, _options.maxExpansions);
    std::string why;
    int traps = 0;
    std::vector<int> trapJunctions;
    while (result.routesTried < _options.maxRoutes) {
        const std::optional<Route> found = planner.Next();
        if (!found) break;
        const Route& route = *found;
        ++result.routesFound;
        ++result.routesTried;
        std::vector<Goal> goals;
        for (size_t i = 0; i < route.visits.size(); ++i) {
            const Visit& v = route.visits[i];
            // A cell visited before can be prepared again only once the front has moved on: after
            // visit 3 that is progress 5. The piece check in CellToTap also holds the goal back
            // until the new piece shows.
            const int from = v.previousVisit >= 0 ? v.previousVisit + 2 : 0;
            goals.push_back({v.cell,
                             v.piece,
                             {v.code},
                             2 * static_cast<int>(i),
                             from,
                             static_cast<int>(i),
                             -1});
        }
        // A cap on repairs for one route: 10 visits allow 44 runs.
        const int attempts = 4 * static_cast<int>(route.visits.size()) + 4;
        for (int attempt = 0; attempt < attempts; ++attempt) {
            Outcome outcome = Run(record, &route, &goals, nullptr);
            if (outcome.result == Result::Success) {
                result.solvable = true;
                result.taps = outcome.taps;
                result.tapDecisions = outcome.tapDecisions;
                result.trapRoutes = traps;
                result.trapJunctions = trapJunctions;
                result.route = outcome.steps;
                result.finishFrame = outcome.frames;
                result.pops = outcome.pops;
                result.changes = outcome.changes;
                result.maxCombo = outcome.maxCombo;
                // Slack makes runs of its own, so the total is read after it.
                if (_options.computeSlack) result.slackFrames = Slack(record, result.taps);
                result.runs = _runs;
                return result;
            }
            bool lockedJoin = false;
            if (!Repair(record, route, outcome, goals, why, lockedJoin)) {
                if (lockedJoin) {
                    // Counts routes lost to a locked join, while the junction list below holds a
                    // cell once however many routes fail there.
                    ++traps;
                    // Repair names a locked join only once the car's tile is a visit.
                    const int junction = route.visits[static_cast<size_t>(outcome.progress - 1)].cell;
                    if (std::find(trapJunctions.begin(), trapJunctions.end(), junction) ==
                        trapJunctions.end())
                        trapJunctions.push_back(junction);
                }
                break;
            }
        }
    }
    // Only an exhausted search proves anything: with no route found the level has no road, and
    // with routes found the last reason is given. A search cut short by either limit is reported
    // as unknown.
    if (result.routesFound == 0 && planner.Exhausted()) {
        result.reason = "no road can join Start to End";
    } else if (!planner.Exhausted()) {
        result.unknown = true;
        result.reason = "no plan on the first " + std::to_string(result.routesTried) +
                        " route(s) and the route search was cut short, so more may exist";
        if (!why.empty()) result.reason += " (the last route failed: " + why + ")";
    } else {
        result.reason = why;
    }
    result.runs = _runs;
    return result;
}

// Without a route the car may go any way that ends in success. `detail` receives only what the run
// measured, so fields such as the reason and the slack keep the caller's values.
Result LevelSolver::Replay(const LevelRecord& record, const std::vector<Tap>& taps,
                           SolveResult* detail) {
    Outcome outcome = Run(record, nullptr, nullptr, &taps);
    if (detail) {
        detail->taps = outcome.taps;
        detail->route = outcome.steps;
        detail->finishFrame = outcome.frames;
        detail->pops = outcome.pops;
        detail->changes = outcome.changes;
        detail->solvable = outcome.result == Result::Success;
    }
    return outcome.result;
}

// Gives for each tap the latest frame at which the level is still won when that tap alone is late.
// The list itself must succeed, because the search takes a delay of 0 as working.
std::vector<int> LevelSolver::Deadlines(const LevelRecord& record, const std::vector<Tap>& taps) {
    std::vector<int> deadlines;
    for (size_t k = 0; k < taps.size(); ++k) {
        auto works = [&](int delay) {
            std::vector<Tap> moved = taps;
            moved[k].frame += delay;
            // Later taps are pushed back only as far as the gap requires; one that is already far
            // enough behind keeps its frame.
            for (size_t j = k + 1; j < moved.size(); ++j)
                moved[j].frame = std::max(moved[j].frame, moved[j - 1].frame + kTapGapFrames);
            return Run(record, nullptr, nullptr, &moved).result == Result::Success;
        };
        deadlines.push_back(taps[k].frame + LargestWorkingDelay(kMaxFrames, works));
    }
    return deadlines;
}

// Only the last tap moves, so no other tap needs pushing back. The result equals the last entry of
// Deadlines less that tap's own frame; without taps there is nothing to delay.
std::optional<int> LevelSolver::Slack(const LevelRecord& record, const std::vector<Tap>& taps) {
    if (taps.empty()) return std::nullopt;
    // Largest delay of the last tap that still ends in success (searched by halving).
    auto works = [&](int delay) {
        std::vector<Tap> moved = taps;
        moved.back().frame += delay;
        return Run(record, nullptr, nullptr, &moved).result == Result::Success;
    };
    return LargestWorkingDelay(kMaxFrames, works);
}

}  // namespace roadmend
