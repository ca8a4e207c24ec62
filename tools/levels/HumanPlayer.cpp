#include "tools/levels/HumanPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "game/rules/Board.h"
#include "game/rules/Constants.h"
#include "tools/levels/Draws.h"

namespace roadmend::levels {

namespace {

double Seconds(int frames) {
    return frames / static_cast<double>(LevelSolver::kFramesPerSecond);
}

int Distance(int a, int b) {
    return std::abs(Board::XOf(a) - Board::XOf(b)) + std::abs(Board::YOf(a) - Board::YOf(b));
}

// Codes one tap cycles this piece through (4 for curves and junctions, 2 for straights).
int Orbit(int code) {
    int n = 1;
    for (int c = Constants::RotateTile(code); c != code && n < 4; c = Constants::RotateTile(c)) ++n;
    return n;
}

}  // namespace

// One tap of the plan as a person meets it, in seconds after release.
struct HumanPlayer::Tap {
    int cell = 0;
    double planned = 0;     // the plan's time: no sooner is of use
    double deadline = 0;    // the latest it may come
    double changed = -1;    // the piece it turns came on behind the car then (-1: never)
    double decoySeen = -1;  // on a first try: the decoy it turns away is seen then (-1: no decoy)
    int orbit = 4;
};

bool HumanPlayer::Run(const std::vector<Tap>& taps, bool first, Draws& draws) const {
    // A delay with its noise: a normal deviate from two uniform draws, never below half of it.
    auto noisy = [&](double seconds) {
        const double u1 = std::max(draws.Real(0, 1), 1e-12), u2 = draws.Real(0, 1);
        const double z = std::sqrt(-2 * std::log(u1)) * std::cos(2 * std::numbers::pi * u2);
        return seconds * std::max(0.5, 1 + _model.noise * z);
    };
    double t = noisy(_model.readSeconds);
    int at = Board::START;
    for (const Tap& tap : taps) {
        double ready = t;
        if (at != Board::START)
            ready += noisy(_model.tapSeconds + _model.moveSeconds * Distance(at, tap.cell));
        if (tap.changed >= 0) ready = std::max(ready, tap.changed + noisy(_model.reactSeconds));
        if (first && tap.decoySeen >= 0)
            ready = std::max(ready, tap.decoySeen + noisy(_model.reactSeconds));
        t = std::max(ready, tap.planned);
        if (draws.Chance(_model.overshoot)) t += (tap.orbit - 1) * noisy(_model.tapSeconds);
        if (t > tap.deadline) return false;
        at = tap.cell;
    }
    return true;
}

HumanMeasure HumanPlayer::Measure(const LevelRecord& record, const SolveResult& plan,
                                  LevelSolver& solver) {
    HumanMeasure m;
    m.traps = plan.trapRoutes;
    const std::vector<int> deadlines = solver.Deadlines(record, plan.taps);
    std::vector<Tap> taps;
    for (size_t k = 0; k < plan.taps.size(); ++k) {
        Tap tap;
        tap.cell = plan.taps[k].cell;
        tap.planned = Seconds(plan.taps[k].frame);
        tap.deadline = Seconds(deadlines[k]);
        tap.orbit = Orbit(record.pieces[static_cast<size_t>(tap.cell)].front());
        for (const PieceChange& c : plan.changes)
            if (c.cell == tap.cell && c.frame <= plan.taps[k].frame) tap.changed = Seconds(c.frame);
        const int decision = k < plan.tapDecisions.size() ? plan.tapDecisions[k] : -1;
        if (decision >= 0) {
            const int seenAt = std::max(0, decision - _model.lookahead);
            if (seenAt < static_cast<int>(plan.route.size()))
                tap.decoySeen = Seconds(plan.route[static_cast<size_t>(seenAt)].frame);
        }
        taps.push_back(tap);
        // Tap k and the ones before it must all be made by its deadline.
        const double perTap = tap.deadline / static_cast<double>(k + 1);
        if (m.rhythmSeconds < 0 || perTap < m.rhythmSeconds) m.rhythmSeconds = perTap;
        for (double from : {tap.changed, tap.decoySeen}) {
            if (from < 0) continue;
            const double window = tap.deadline - from;
            if (m.reactionSeconds < 0 || window < m.reactionSeconds) m.reactionSeconds = window;
        }
    }
    Draws draws(_model.seed);
    int firstWins = 0, retryWins = 0;
    for (int i = 0; i < _model.runs; ++i) {
        const bool trapped = m.traps > 0 && draws.Chance(1 - std::pow(1 - _model.trapChance, m.traps));
        if (!trapped && Run(taps, true, draws)) ++firstWins;
        if (Run(taps, false, draws)) ++retryWins;
    }
    m.firstTry = firstWins / static_cast<double>(_model.runs);
    m.retry = retryWins / static_cast<double>(_model.runs);
    m.withinTries =
        1 - (1 - m.firstTry) * std::pow(1 - m.retry, HumanMeasure::kTries - 1);
    m.expectedAttempts = m.retry > 0 ? std::min(HumanMeasure::kNever, 1 + (1 - m.firstTry) / m.retry)
                                     : (m.firstTry >= 1 ? 1 : HumanMeasure::kNever);
    return m;
}

}  // namespace roadmend::levels
