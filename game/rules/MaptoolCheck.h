#pragma once
// The map tool's Check: the stage solver run on the board as the editor shows it (no shuffle, the
// speed of the speed field, the car of the test drive), and the verdict as the designer reads it:
// solvable or why not, the taps with their times, the slack and the difficulty figure.
//
//     MaptoolCheck check = MaptoolCheck::Run(board, "1-1", {.speed = 0.5f});
//     if (check.result.solvable) DrawRoute(check.result.route);
//     label->text = check.Text();

#include <functional>
#include <optional>
#include <string>

#include "game/rules/LevelRecord.h"
#include "game/rules/LevelSolver.h"

namespace roadmend {

class Board;

// How hard a solved stage is, by the level tool's measure (handed in by the program, which is the
// layer that knows the level tool).
using DifficultyMeasure = std::function<double(const LevelRecord&, const SolveResult&)>;

struct MaptoolCheckOptions {
    float speed = LevelRecord::kDefaultSpeed;
    bool turningCar = true;
    DifficultyMeasure difficulty;  // empty: no difficulty figure
};

struct MaptoolCheck {
    LevelRecord record;  // what was solved
    SolveResult result;
    std::optional<double> difficulty;  // of a solvable board, when a measure was given

    static MaptoolCheck Run(const Board& board, const std::string& episodeID,
                            const MaptoolCheckOptions& options);

    // The verdict in a few lines: solvable or not, taps with their times, slack, difficulty.
    std::string Text() const;
};

}  // namespace roadmend
