#pragma once
// How a normal person fares on a stage, by this project's own model of one, played over the
// solver's plan. The player reads the board, then makes the plan's taps in order; each tap takes
// time to make and more to reach a tile further away, a piece that changes behind the car takes a
// reaction before it can be turned, every delay is a little off (noise), a tap now and then goes
// one turn too far (overshoot), and on a first try a decoy is seen only a tile or two before the
// car decides beside it, and the cheapest-looking road is taken even where a lock ruins it (a
// trap). A tap later than its deadline loses the run. Runs are drawn from a fixed seed, so the
// figures are the same on every machine.

#include <cstdint>
#include <vector>

#include "game/rules/LevelRecord.h"
#include "game/rules/LevelSolver.h"

namespace roadmend::levels {

class Draws;

struct HumanModel {
    double readSeconds = 2.5;     // looking the board over after release, before the first tap
    double tapSeconds = 0.5;      // from one tap to the next on the same tile
    double moveSeconds = 0.08;    // more per cell the finger travels to another tile
    double reactSeconds = 0.6;    // to a piece that changes behind the car, or a decoy just seen
    double noise = 0.2;           // spread of every delay, as a fraction of it (one deviation)
    double overshoot = 0.04;      // chance a tap goes one turn too far (a full turn more to fix)
    int lookahead = 2;            // tiles ahead of the car a first-time player sees a decoy
    double trapChance = 0.8;      // a first-time player takes a trapped cheapest-looking road
    int runs = 200;               // runs drawn per try
    uint64_t seed = 1;
};

struct HumanMeasure {
    static constexpr int kTries = 5;  // the failures after which the game offers a skip
    static constexpr double kNever = 99;

    double firstTry = 0;          // chance a normal player clears it on the first try
    double retry = 0;             // on a later try, knowing the board
    double withinTries = 0;       // within kTries tries
    double expectedAttempts = 0;  // tries until it is cleared (kNever when a retry never wins)
    int traps = 0;                // trapped roads that look cheaper than the one that works
    double rhythmSeconds = -1;    // tightest time per tap the deadlines leave (-1: no taps)
    double reactionSeconds = -1;  // tightest window after a change or a late-seen decoy (-1: none)
};

class HumanPlayer {
  public:
    explicit HumanPlayer(HumanModel model = {}) : _model(model) {}

    HumanMeasure Measure(const LevelRecord& record, const SolveResult& plan, LevelSolver& solver);

  private:
    struct Tap;
    // One run drawn for a first try or a retry; true when every tap makes its deadline.
    bool Run(const std::vector<Tap>& taps, bool first, Draws& draws) const;

    HumanModel _model;
};

}  // namespace roadmend::levels
