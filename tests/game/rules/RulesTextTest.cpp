/*
 * Pins the exact text for cells and times: a board cell splits by five columns, so 32 gives r6c2,
 * and other numbers fall back to a plain "cell" form.
 */
#include "game/rules/RulesText.h"

#include <gtest/gtest.h>

#include "game/rules/Board.h"
#include "game/rules/LevelSolver.h"

namespace roadmend {
namespace {

TEST(RulesTextTest, CellNamesAndTimes) {
    struct Row {
        int cell;
        const char* name;
    };
    for (const Row& row : {Row{0, "r0c0"}, Row{4, "r0c4"}, Row{32, "r6c2"}, Row{34, "r6c4"},
                           Row{Board::START, "Start"}, Row{Board::END, "End"}, Row{99, "cell 99"},
                           Row{-7, "cell -7"}})
        EXPECT_EQ(RulesText::CellName(row.cell), row.name) << row.cell;
    EXPECT_EQ(RulesText::Seconds(0), "0.00 s");
    // Three and a half seconds' worth of frames.
    EXPECT_EQ(RulesText::Seconds(LevelSolver::kFramesPerSecond * 7 / 2), "3.50 s");
}

}  // namespace
}  // namespace roadmend
