/*
 * Formats cell indices and frame counts as short text.
 */
#include "game/rules/RulesText.h"

#include <cstdio>

#include "game/rules/Board.h"
#include "game/rules/Constants.h"
#include "game/rules/LevelSolver.h"

namespace roadmend {

std::string RulesText::CellName(int index) {
    // The two outside cells come before the range check, which would otherwise give them as "cell
    // N".
    if (index == Board::START) return "Start";
    if (index == Board::END) return "End";
    if (index < 0 || index >= Constants::NUM_CELLS) return "cell " + std::to_string(index);
    return "r" + std::to_string(index / Constants::NUM_COLS) + "c" +
           std::to_string(index % Constants::NUM_COLS);
}

std::string RulesText::Seconds(int frames) {
    char buf[32];
    // Dividing as double keeps the fraction; in whole numbers 210 / 60 would give 3.
    std::snprintf(buf, sizeof buf, "%.2f s",
                  frames / static_cast<double>(LevelSolver::kFramesPerSecond));
    return buf;
}

}  // namespace roadmend
