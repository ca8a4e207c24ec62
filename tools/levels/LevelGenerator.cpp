/*
 * Builds random stages for the level tool and keeps the candidate nearest to the wanted figures.
 * Each attempt draws a layout, walks a random road across the board, lays and turns pieces along
 * it, fills the other cells, and hands the record to the solver. The solved record is then scored
 * against the targets, and a lower score replaces the best so far once the stage also works for a
 * car that does not turn. All attempts draw from one seeded generator, so the order and number of
 * draws are part of what a seed means: adding or moving one changes the stages that follow.
 */
#include "tools/levels/LevelGenerator.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "game/rules/Board.h"
#include "game/rules/Constants.h"
#include "game/rules/MathUtil.h"
#include "game/rules/RoutePlanner.h"
#include "tools/levels/LevelStats.h"

namespace roadmend::levels {

namespace {

// Cells count row by row, five to a row, so the road runs from row 6, column 2 to row 0, column 2.
// The walk enters the first cell with heading 0 and must leave the last one with heading 0.
constexpr int kFirstCell = 32;
constexpr int kLastCell = 2;


// The road code (1 to 15) whose open sides are exactly `mask`; 0 when there is none.
int CodeWithSides(unsigned mask) {
    // Tries every code rather than keeping a reverse table, so it follows whatever
    // Constants::OpenSides says. Bit s of the mask stands for side s.
    for (int code = 1; code <= Constants::MAX_ROAD; ++code) {
        const auto open = Constants::OpenSides(code);
        unsigned m = 0;
        for (int s = 0; s < 4; ++s)
            if (open[s]) m |= 1u << s;
        if (m == mask) return code;
    }
    return 0;
}

// A side is numbered by the heading of a car that enters through it, so the way out is the side
// opposite the exit heading. Straight on with entry 0 and exit 0 gives bits 0 and 2 (0b0101);
// entry 0 and exit 1 gives bits 0 and 3 (0b1001).
unsigned StepSides(int entry, int exit) {
    return (1u << entry) | (1u << MathUtil::mod(exit + 2, 4));
}

// A piece whose shape repeats under rotation can come back to the orientation it started with, so
// minTaps counts rotations made, not taps the player will need.
int Scramble(Draws& rng, int code, int minTaps) {
    const int taps = rng.Int(minTaps, 3);
    for (int i = 0; i < taps; ++i) code = Constants::RotateTile(code);
    return code;
}

bool Has(const std::vector<Idea>& ideas, Idea idea) {
    return std::find(ideas.begin(), ideas.end(), idea) != ideas.end();
}

// Decoy and queued pieces, by what the stage may show.
int RoadPiece(Draws& rng, bool deadEnds) {
    return deadEnds && rng.Chance(0.5)
               ? rng.Int(Constants::FIRST_DEAD_END, Constants::LAST_DEAD_END)
               : rng.Int(1, Constants::FIRST_DEAD_END - 1);
}

constexpr int kMaxTargetTaps = 40;
constexpr double kMaxTargetSlack = 60;
constexpr float kMaxSpeed = LevelRecord::kMaxSpeed;
constexpr double kMaxTargetAttempts = 20;
// How much a miss of each human figure counts against one tap off the taps target.
constexpr double kFirstTryStep = 0.1;

}  // namespace

// The first failing option in the chain is the one reported. Pass an empty `error`: the last
// branch returns error.empty(), so text left in it would turn valid options down. The range checks
// are written as negated "inside" tests because a NaN fails every comparison and is rejected that
// way. Several messages spell their limits out as text and must change along with the constants.
bool GeneratorOptions::Valid(std::string& error) const {
    if (!Constants::EmptyTileCount(episodeID)) {
        error = "unknown episode \"" + episodeID + "\"";
    } else if (!(difficulty >= 1 && difficulty <= 10)) {
        error = "--difficulty must be a number from 1 to 10";
    } else if (targetTaps && (*targetTaps < 1 || *targetTaps > kMaxTargetTaps)) {
        error = "--taps must be from 1 to " + std::to_string(kMaxTargetTaps);
    } else if (targetSlack &&
               !(*targetSlack >= StageCurve::kMinSlackSeconds && *targetSlack <= kMaxTargetSlack)) {
        error = "--slack must be a number of seconds from 0.8 (the fairness floor) to 60";
    } else if (speed && !(*speed > 0 && *speed <= kMaxSpeed)) {
        error = "--speed must be a number of cells per second above 0 and up to 10";
    } else if (targetFirstTry && !(*targetFirstTry >= 0 && *targetFirstTry <= 1)) {
        error = "--first-try must be a chance from 0 to 1";
    } else if (targetAttempts && !(*targetAttempts >= 1 && *targetAttempts <= kMaxTargetAttempts)) {
        error = "--expected-attempts must be a number of tries from 1 to " +
                std::to_string(static_cast<int>(kMaxTargetAttempts));
    } else if (decoyRate && !(*decoyRate >= 0 && *decoyRate <= 1)) {
        error = "--decoys must be a share from 0 to 1";
    } else if (attempts < 1) {
        error = "--attempts must be at least 1";
    } else {
        for (Idea idea : require)
            if (Has(forbid, idea))
                error = std::string("idea ") + StageCurve::IdeaName(idea) +
                        " is both required and forbidden";
        return error.empty();
    }
    return false;
}

// How often each idea is laid, by difficulty, raised when the stage must use it and zero when it
// must not.
struct LevelGenerator::Rates {
    double fork, lock, scenery, deadEnd, cross, queue;
    bool deadEndPieces;

    // At difficulty 5 with nothing required or forbidden this gives fork 0.35, lock 0.20, dead end
    // 0.25, crossroads 0.15 and queue 0.25.
    explicit Rates(const GeneratorOptions& o) {
        const double d = o.difficulty;
        fork = Rate(o, Idea::Fork, d < 1.5 ? 0 : std::min(0.45, 0.1 + 0.05 * d), 0.35);
        lock = Rate(o, Idea::Lock, d < 2 ? 0 : std::min(0.3, 0.05 + 0.03 * d), 0.15);
        scenery = d < 2.5 ? 0 : 0.3;
        deadEnd = Rate(o, Idea::DeadEnd, d < 3 ? 0 : std::min(0.3, 0.05 * d), 0.25);
        cross = Rate(o, Idea::Crossroads, d < 4 ? 0 : 0.15, 0.35);
        queue = Rate(o, Idea::Queue, d < 5 ? 0 : std::min(0.35, 0.05 * d), 0.3);
        // Applies to queued pieces, apart from the deadEnd rate, which is for cells off the road.
        // With Idea::Queue required at difficulty 2, queued pieces may be dead ends although that
        // rate is 0.
        deadEndPieces = !Has(o.forbid, Idea::DeadEnd);
        // A trap is a fork whose cheaper way fails on a lock.
        if (Has(o.require, Idea::Trap)) {
            fork = std::max(fork, 0.35);
            lock = std::max(lock, 0.15);
        }
    }

  private:
    // A required idea gets at least `floor`, which matters at low difficulty where the usual rate
    // is 0. This makes the idea likely, not certain; Miss drops the stages that turn out without
    // it.
    static double Rate(const GeneratorOptions& o, Idea idea, double byDifficulty, double floor) {
        if (Has(o.forbid, idea)) return 0;
        return Has(o.require, idea) ? std::max(floor, byDifficulty) : byDifficulty;
    }
};

// Returns true with the whole path in `road`, or false with `road` empty. With allowCrossing the
// road must contain exactly one crossing; without it no cell is entered twice. minLength counts
// steps, so a crossed cell counts twice.
bool LevelGenerator::RandomRoad(Draws& rng, int minLength, bool allowCrossing,
                                std::vector<Step>& road) {
    std::array<int, LevelRecord::kCells> visits{};
    std::array<int, LevelRecord::kCells> straightHeading{};
    int budget = 4000;
    int crossings = 0;
    road.clear();
    // Depth-first with shuffled choices; a cell may be entered a second time only straight across a
    // straight first pass (it becomes a crossroads).
    std::function<bool(int, int)> walk = [&](int cell, int entry) -> bool {
        // The budget is shared by the whole search, not by one branch. Once it is spent every
        // further call fails at once, the recursion unwinds, and the caller moves on to its next
        // attempt.
        if (--budget < 0) return false;
        // Straight on and the two side turns; 2 is left out because it would send the car back the
        // way it came.
        std::array<int, 3> turns = {0, 1, 3};
        rng.Shuffle(turns);
        for (int turn : turns) {
            const int exit = MathUtil::mod(entry + turn, 4);
            // On the second pass the car has to go straight on, so the side turns are skipped.
            if (visits[cell] == 1 && turn != 0) continue;
            const int next = RoutePlanner::Next(cell, static_cast<Direction>(exit));
            road.push_back({cell, entry, exit});
            ++visits[cell];
            if (visits[cell] == 1 && turn == 0) straightHeading[cell] = exit % 2;
            if (next == Board::END) {
                // Reaching End too early, or without the crossing asked for, is treated like a
                // blocked way: the step is undone and another turn tried.
                if (cell == kLastCell && exit == 0 && static_cast<int>(road.size()) >= minLength &&
                    (!allowCrossing || crossings == 1))
                    return true;
            } else if (next >= 0) {
                const bool fresh = visits[next] == 0;
                const bool cross = allowCrossing && crossings == 0 && visits[next] == 1 &&
                                   straightHeading[next] >= 0 &&
                                   straightHeading[next] != exit % 2 && next != kFirstCell;
                if (cross && road.size() > 2) {
                    ++crossings;
                    if (walk(next, exit)) return true;
                    --crossings;
                } else if (fresh && walk(next, exit)) {
                    return true;
                }
            }
            // Undoes this step before the next turn is tried. A successful walk returns before
            // this point, which is why the path survives in `road`.
            --visits[cell];
            road.pop_back();
        }
        return false;
    };
    // A crossing cell must have been passed straight the first time.
    for (auto& h : straightHeading) h = -1;
    return walk(kFirstCell, 0);
}

LevelGenerator::Layout LevelGenerator::DrawLayout(Draws& rng, const GeneratorOptions& o,
                                                  int attempt) const {
    Layout l;
    const bool aiming = o.targetTaps || o.targetSlack || o.targetFirstTry || o.targetAttempts;
    l.minLength = 6 + static_cast<int>(o.difficulty) + (attempt % 3 == 2 ? -2 : 0);
    // This choice holds with and without targets, unlike the length and scramble rates, which are
    // drawn anew below when aiming. From difficulty 6 even attempts ask for a crossed road and odd
    // ones do not, unless the idea is required or forbidden.
    l.crossing = Has(o.require, Idea::Crossing) ||
                 (o.difficulty >= 6 && !Has(o.forbid, Idea::Crossing) && attempt % 2 == 0);
    l.scrambleRate = l.lateScrambleRate = std::min(0.9, 0.2 + 0.07 * o.difficulty);
    if (!aiming) return l;
    // Taps come from how much of the road is turned; slack from where: turns crowded on the
    // first part of the road leave the player little time, turns spread along it much more.
    const int taps = o.targetTaps.value_or(static_cast<int>(o.difficulty) + 2);
    // A target of 8 taps draws a minimum length from 7 to 14. The clamp matters at the ends: a
    // target of 40 would draw 23 to 46, and is held to 24.
    l.minLength = std::clamp(rng.Int(taps / 2 + 3, taps + 6), 5, 24);
    l.scrambleRate = rng.Real(0.6, 1.0);
    l.lateScrambleRate = rng.Real(0.0, 0.6);
    l.scrambleCutoff = rng.Real(0.25, 1.0);
    l.minTaps = rng.Int(1, 2);
    return l;
}

// Turns a road into a full record. Road cells first get a piece that fits the drive and are
// scrambled afterwards, so a way home exists by construction before queued pieces are added; the
// solver still has the final word.
LevelRecord LevelGenerator::Build(Draws& rng, const GeneratorOptions& o,
                                  const Layout& layout, const std::vector<Step>& road) {
    const double d = o.difficulty;
    const Rates rates(o);
    LevelRecord r;
    r.episodeID = o.episodeID;
    r.shuffle = false;
    const int scenery = Constants::EmptyTileCount(o.episodeID).value_or(1);

    std::array<unsigned, LevelRecord::kCells> sides{};
    std::array<int, LevelRecord::kCells> passes{};
    std::array<int, LevelRecord::kCells> firstStep{};
    for (size_t k = 0; k < road.size(); ++k) {
        const Step& s = road[k];
        sides[s.cell] |= StepSides(s.entry, s.exit);
        // A crossed cell keeps the index of its first pass, which decides whether it counts as
        // early or late.
        if (!passes[s.cell]++) firstStep[s.cell] = static_cast<int>(k);
    }
    const double forkRate = rates.fork;
    const double lockRate = rates.lock;
    const double sceneryRate = rates.scenery;
    const double deadEndRate = rates.deadEnd;
    const double crossRate = rates.cross;
    const double queueRate = rates.queue;
    // With a 12-step road and a cutoff of 0.5, steps 0 to 5 use the early rate and the rest the
    // late one.
    const double cutoff = layout.scrambleCutoff * static_cast<double>(road.size());

    for (int i = 0; i < LevelRecord::kCells; ++i) {
        std::vector<int>& pieces = r.pieces[i];
        if (sides[i]) {
            unsigned mask = sides[i];
            const bool straight = mask == 0b0101 || mask == 0b1010;
            // Extra sides go only to cells driven once. The sides the road needs stay open, so a
            // crossroads or fork adds ways out without closing the planned one.
            if (passes[i] == 1 && straight && rng.Chance(crossRate))
                mask = 0b1111;
            else if (passes[i] == 1 && rng.Chance(forkRate)) {
                std::vector<int> spare;
                for (int s = 0; s < 4; ++s)
                    if (!(mask & (1u << s))) spare.push_back(s);
                mask |=
                    1u
                    << spare[static_cast<size_t>(rng.Int(0, static_cast<int>(spare.size()) - 1))];
            }
            int code = CodeWithSides(mask);
            // A locked road piece cannot be turned by the player, so it must keep the orientation
            // the road needs; that is why the scramble below skips it.
            const bool locked = rng.Chance(lockRate);
            r.fixed[i] = locked;
            const bool early = firstStep[i] < cutoff;
            if (!locked && rng.Chance(early ? layout.scrambleRate : layout.lateScrambleRate))
                code = Scramble(rng, code, early ? layout.minTaps : 1);
            pieces.push_back(code);
            // A cell driven twice gets no queued piece, so that one piece serves both passes.
            if (passes[i] == 1 && rng.Chance(queueRate))
                pieces.push_back(RoadPiece(rng, rates.deadEndPieces));
            continue;
        }
        // decoyRate is the share of cells with a piece, hence the negation. It replaces the
        // scenery rate by difficulty, so 0 leaves no pieces off the road.
        const bool scenic = o.decoyRate ? !rng.Chance(*o.decoyRate) : rng.Chance(sceneryRate);
        if (scenic) {
            // Scenery codes are zero or negative and road codes positive. With four scenery tiles
            // the codes are 0 to -3.
            pieces.push_back(-rng.Int(0, scenery - 1));
            r.flip[i] = rng.Chance(0.3);
        } else if (rng.Chance(deadEndRate)) {
            pieces.push_back(rng.Int(Constants::FIRST_DEAD_END, Constants::LAST_DEAD_END));
        } else {
            const int kinds[] = {1, 3, 3, 7, 15};
            // The upper index opens the list step by step: 7 joins at difficulty 4 and 15 at 6. A
            // drawn 15 mostly falls back to 7, so at the usual crossRate of 0.15 about 3 in 100 of
            // these decoys are crossroads.
            int code = kinds[rng.Int(0, d < 4 ? 2 : (d < 6 ? 3 : 4))];
            if (code == 15 && !rng.Chance(crossRate)) code = 7;
            r.fixed[i] = rng.Chance(lockRate);
            pieces.push_back(Scramble(rng, code, 0));
        }
    }
    if (o.speed)
        r.speed = *o.speed;
    else if (d >= 7)
        r.speed = static_cast<float>(std::min(0.75, 0.5 + 0.05 * (d - 6)));
    // Must come after the last change to `pieces`, or the cell strings would no longer match the
    // codes.
    r.WriteCellStrings();
    return r;
}

// Sums the misses in units of roughly one tap, so unlike figures can be weighed together. None
// means the stage is unusable however close it is: unsolved, solved without a tap, too little
// slack, or breaking a required or forbidden idea. For targets of 0.6 first try and 2 attempts, a
// stage measured at 0.5 and 2.4 scores 1 + 1 = 2.
std::optional<double> LevelGenerator::Miss(const GeneratorOptions& o, const LevelRecord& record,
                                           const SolveResult& solved, LevelSolver& solver) const {
    if (!solved.solvable || solved.taps.empty()) return std::nullopt;
    const LevelStats st = LevelStats::Of(record, solved);
    if (st.slackSeconds < StageCurve::kMinSlackSeconds) return std::nullopt;
    CurvePoint point;
    point.stats = st;
    // A trap is the normal player's finding, so the player is measured before the ideas are.
    const bool aimsAtHuman = o.targetFirstTry || o.targetAttempts || Has(o.require, Idea::Trap) ||
                             Has(o.forbid, Idea::Trap);
    if (aimsAtHuman) point.human = HumanPlayer(o.human).Measure(record, solved, solver);
    for (Idea idea : o.require)
        if (!point.Uses(idea)) return std::nullopt;
    for (Idea idea : o.forbid)
        if (point.Uses(idea)) return std::nullopt;
    double miss = 0;
    if (o.targetTaps) miss += std::abs(st.tapsNeeded - *o.targetTaps);
    // Slack counts relative to its target: 0.5 s matters near the floor, not at 10 s.
    if (o.targetSlack)
        miss += std::abs(st.slackSeconds - *o.targetSlack) / std::max(0.4, 0.2 * *o.targetSlack);
    const HumanMeasure& h = point.human;
    if (o.targetFirstTry) miss += std::abs(h.firstTry - *o.targetFirstTry) / kFirstTryStep;
    // Attempts count relative to their target too: half a try matters near one, not near ten.
    if (o.targetAttempts)
        miss += std::abs(h.expectedAttempts - *o.targetAttempts) /
                std::max(0.25, 0.2 * *o.targetAttempts);
    return miss;
}

GeneratorOptions GeneratorOptions::Aimed() const {
    GeneratorOptions o = *this;
    if (o.targetTaps || o.targetSlack || o.targetFirstTry || o.targetAttempts) return o;
    // Difficulty alone aims at a normal player: almost sure on the first try at 1, about one in
    // ten at 10, and the tries expected rising with it.
    const double d = std::clamp(o.difficulty, 1.0, 10.0);
    o.targetFirstTry = std::clamp(1.0 - 0.1 * (d - 1), 0.1, 1.0);
    o.targetAttempts = 1 + 0.25 * (d - 1);
    return o;
}

// Returns none when no attempt passes, and then leaves `solved` untouched. Otherwise `solved`
// holds the turning car's solution of the returned stage.
std::optional<LevelRecord> LevelGenerator::Generate(const GeneratorOptions& options,
                                                    SolveResult* solved,
                                                    const std::function<void(int)>& progress) {
    const GeneratorOptions o = options.Aimed();
    Draws rng(o.seed);
    LevelSolver solver;
    // Also for a car that keeps its art unturned.
    LevelSolver fixedCar(SolverOptions{.turningCar = false, .computeSlack = false});
    std::optional<LevelRecord> best;
    double bestMiss = 0;
    for (int attempt = 0; attempt < o.attempts; ++attempt) {
        if (progress) progress(attempt);
        const Layout layout = DrawLayout(rng, o, attempt);
        std::vector<Step> road;
        if (!RandomRoad(rng, layout.minLength, layout.crossing, road)) continue;
        LevelRecord r = Build(rng, o, layout, road);
        SolveResult s = solver.Solve(r);
        const std::optional<double> miss = Miss(o, r, s, solver);
        // A tie keeps the earlier stage. This test comes before the second solve so that the fixed
        // car is tried only on stages that would become the best.
        if (!miss || (best && *miss >= bestMiss)) continue;
        if (!fixedCar.Solve(r).solvable) continue;
        best = std::move(r);
        bestMiss = *miss;
        if (solved) *solved = s;
        // On target: within one tap and a fifth of the slack (0.4 s near the floor).
        if (bestMiss <= 1.0) break;
    }
    return best;
}

}  // namespace roadmend::levels
