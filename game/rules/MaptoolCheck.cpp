/*
 * Puts a board through the stage solver and words the outcome for display. Run fills the record,
 * then the solver's result, then the difficulty, which a board found solvable gets when a measure
 * was given. Text builds its lines from those stored fields, so it solves nothing again.
 */
#include "game/rules/MaptoolCheck.h"

#include <cstdio>

#include "game/rules/Board.h"
#include "game/rules/CarDriver.h"
#include "game/rules/Constants.h"
#include "game/rules/RulesText.h"

namespace roadmend {

namespace {

std::string Figure(double value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", value);
    return buf;
}

}  // namespace

MaptoolCheck MaptoolCheck::Run(const Board& board, const std::string& episodeID,
                               const MaptoolCheckOptions& options) {
    MaptoolCheck check;
    check.record = LevelRecord::FromBoard(board, episodeID);
    // Set before Solve, because the solver and the difficulty measure are both handed this record.
    check.record.speed = options.speed;
    LevelSolver solver(SolverOptions{.turningCar = options.turningCar});
    check.result = solver.Solve(check.record);
    // An empty measure is skipped, since calling an empty std::function throws.
    if (check.result.solvable && options.difficulty)
        check.difficulty = options.difficulty(check.record, check.result);
    return check;
}

std::string MaptoolCheck::Text() const {
    if (!result.solvable)
        return (result.unknown ? "Unknown: " : "NOT solvable: ") + result.reason;
    std::string text = "Solvable: End at " + RulesText::Seconds(result.finishFrame) + ", " +
                       std::to_string(result.taps.size()) + " tap(s)";
    if (difficulty) text += ", difficulty " + Figure(*difficulty);
    // RulesText::Seconds takes frames, so the wait is converted first: 3 s at 60 frames a second
    // is 180.
    text += "\nTaps (seconds after release, the car moves at " +
            RulesText::Seconds(static_cast<int>(CarDriver::START_WAIT * LevelSolver::kFramesPerSecond)) + "):";
    if (result.taps.empty()) text += " none";
    for (const Tap& tap : result.taps) text += " " + RulesText::CellName(tap.cell) + "@" + RulesText::Seconds(tap.frame);
    text += "\nSlack: " +
            (result.slackFrames ? RulesText::Seconds(*result.slackFrames) : std::string("no tap needed"));
    return text;
}

}  // namespace roadmend
