#include "tools/levels/LevelGenerator.h"

#include <algorithm>
#include <functional>

#include "game/puzzle/Board.h"
#include "game/puzzle/Constants.h"
#include "game/puzzle/RoutePlanner.h"
#include "game/puzzle/Util.h"

namespace roadmend::levels {

namespace {

constexpr int kFirstCell = 32;
constexpr int kLastCell = 2;

bool Chance(std::mt19937_64& rng, double p) {
    return std::uniform_real_distribution<double>(0, 1)(rng) < p;
}
int Pick(std::mt19937_64& rng, int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(rng);
}

// The road code (1 to 15) whose open sides are exactly `mask`; 0 when there is none.
int CodeWithSides(unsigned mask) {
    for (int code = 1; code <= 15; ++code) {
        const auto open = Constants::OpenSides(code);
        unsigned m = 0;
        for (int s = 0; s < 4; ++s)
            if (open[s]) m |= 1u << s;
        if (m == mask) return code;
    }
    return 0;
}

unsigned StepSides(int entry, int exit) {
    return (1u << entry) | (1u << Util::mod(exit + 2, 4));
}

int Scramble(std::mt19937_64& rng, int code, int minTaps) {
    const int taps = Pick(rng, minTaps, 3);
    for (int i = 0; i < taps; ++i) code = Constants::RotateTile(code);
    return code;
}

}  // namespace

bool LevelGenerator::RandomRoad(std::mt19937_64& rng, int minLength, bool allowCrossing,
                                std::vector<Step>& road) {
    std::array<int, LevelRecord::kCells> visits{};
    std::array<int, LevelRecord::kCells> straightHeading{};
    int budget = 4000;
    int crossings = 0;
    road.clear();
    // Depth-first with shuffled choices; a cell may be entered a second time only straight across a
    // straight first pass (it becomes a crossroads).
    std::function<bool(int, int)> walk = [&](int cell, int entry) -> bool {
        if (--budget < 0) return false;
        std::array<int, 3> turns = {0, 1, 3};
        std::shuffle(turns.begin(), turns.end(), rng);
        for (int turn : turns) {
            const int exit = Util::mod(entry + turn, 4);
            if (visits[cell] == 1 && turn != 0) continue;
            const int next = RoutePlanner::Next(cell, static_cast<Direction>(exit));
            road.push_back({cell, entry, exit});
            ++visits[cell];
            if (visits[cell] == 1 && turn == 0) straightHeading[cell] = exit % 2;
            if (next == Board::END) {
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
            --visits[cell];
            road.pop_back();
        }
        return false;
    };
    // A crossing cell must have been passed straight the first time.
    for (auto& h : straightHeading) h = -1;
    return walk(kFirstCell, 0);
}

LevelRecord LevelGenerator::Build(std::mt19937_64& rng, const GeneratorOptions& o,
                                  const std::vector<Step>& road) {
    const double d = o.difficulty;
    LevelRecord r;
    r.episodeID = o.episodeID;
    r.shuffle = false;
    const int scenery = Constants::EmptyTileCount(o.episodeID).value_or(1);

    std::array<unsigned, LevelRecord::kCells> sides{};
    std::array<int, LevelRecord::kCells> passes{};
    for (const Step& s : road) {
        sides[s.cell] |= StepSides(s.entry, s.exit);
        ++passes[s.cell];
    }
    const double forkRate = d < 1.5 ? 0 : std::min(0.45, 0.1 + 0.05 * d);
    const double lockRate = d < 2 ? 0 : std::min(0.3, 0.05 + 0.03 * d);
    const double sceneryRate = d < 2.5 ? 0 : 0.3;
    const double deadEndRate = d < 3 ? 0 : std::min(0.3, 0.05 * d);
    const double crossRate = d < 4 ? 0 : 0.15;
    const double queueRate = d < 5 ? 0 : std::min(0.35, 0.05 * d);
    const double scrambleRate = std::min(0.9, 0.2 + 0.07 * d);

    for (int i = 0; i < LevelRecord::kCells; ++i) {
        std::vector<int>& pieces = r.pieces[i];
        if (sides[i]) {
            unsigned mask = sides[i];
            const bool straight = mask == 0b0101 || mask == 0b1010;
            if (passes[i] == 1 && straight && Chance(rng, crossRate))
                mask = 0b1111;
            else if (passes[i] == 1 && Chance(rng, forkRate)) {
                std::vector<int> spare;
                for (int s = 0; s < 4; ++s)
                    if (!(mask & (1u << s))) spare.push_back(s);
                mask |=
                    1u
                    << spare[static_cast<size_t>(Pick(rng, 0, static_cast<int>(spare.size()) - 1))];
            }
            int code = CodeWithSides(mask);
            const bool locked = Chance(rng, lockRate);
            r.fixed[i] = locked;
            if (!locked && Chance(rng, scrambleRate)) code = Scramble(rng, code, 1);
            pieces.push_back(code);
            if (passes[i] == 1 && Chance(rng, queueRate))
                pieces.push_back(Chance(rng, 0.5) ? Pick(rng, 11, 14) : Pick(rng, 1, 10));
            continue;
        }
        if (Chance(rng, sceneryRate)) {
            pieces.push_back(-Pick(rng, 0, scenery - 1));
            r.flip[i] = Chance(rng, 0.3);
        } else if (Chance(rng, deadEndRate)) {
            pieces.push_back(Pick(rng, 11, 14));
        } else {
            const int kinds[] = {1, 3, 3, 7, 15};
            int code = kinds[Pick(rng, 0, d < 4 ? 2 : (d < 6 ? 3 : 4))];
            if (code == 15 && !Chance(rng, crossRate)) code = 7;
            r.fixed[i] = Chance(rng, lockRate);
            pieces.push_back(Scramble(rng, code, 0));
        }
    }
    if (d >= 7) r.speed = static_cast<float>(std::min(0.75, 0.5 + 0.05 * (d - 6)));
    r.WriteCellStrings();
    return r;
}

std::optional<LevelRecord> LevelGenerator::Generate(const GeneratorOptions& o, SolveResult* solved,
                                                    const std::function<void(int)>& progress) {
    std::mt19937_64 rng(o.seed);
    const int minLength = 6 + static_cast<int>(o.difficulty);
    const bool crossing = o.difficulty >= 6;
    LevelSolver solver(SolverOptions{.computeSlack = false});
    for (int attempt = 0; attempt < o.attempts; ++attempt) {
        if (progress) progress(attempt);
        std::vector<Step> road;
        if (!RandomRoad(rng, minLength + (attempt % 3 == 2 ? -2 : 0), crossing && attempt % 2 == 0,
                        road))
            continue;
        LevelRecord r = Build(rng, o, road);
        SolveResult s = solver.Solve(r);
        if (!s.solvable) continue;
        // Also for a car that keeps its art unturned, and needing at least one tap.
        LevelSolver fixedCar(SolverOptions{.turningCar = false, .computeSlack = false});
        if (s.taps.empty() || !fixedCar.Solve(r).solvable) continue;
        if (solved) *solved = s;
        return r;
    }
    return std::nullopt;
}

}  // namespace roadmend::levels
