/*
 * Runs the map tool's check on simple one-column boards and compares the text it reports. Each
 * board goes through the solver, and the verdict, taps, slack and difficulty are then looked up in
 * that text, so a change of wording breaks these tests.
 */
#include "game/rules/MaptoolCheck.h"

#include <string>

#include <gtest/gtest.h>

#include "game/rules/Board.h"

namespace roadmend {
namespace {

// The middle column of the board filled with `code`, everything else scenery.
Board Column(int code) {
    LevelRecord record;
    for (int i = 0; i < LevelRecord::kCells; ++i)
        record.pieces[i] = {i % Constants::NUM_COLS == 2 ? code : 0};
    Board board;
    record.LoadBoard(board);
    return board;
}

TEST(MaptoolCheckTest, TheVerdictNamesTapsSlackAndDifficulty) {
    struct Case {
        const char* what;
        int code;
        bool solvable;
        std::string taps;  // the taps line, from its colon
        bool slack;
    } cases[] = {
        {"a joined straight needs no tap", 2, true, " none", false},
        {"crossing straights are each turned once, bottom first", 1, true, " r6c2@0.00 s r5c2@",
         true},
        {"dead ends never reach End", 11, false, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fixed difficulty function keeps the expected text independent of any real rating.
        const MaptoolCheck check = MaptoolCheck::Run(
            Column(c.code), "1-1",
            {.difficulty = [](const LevelRecord&, const SolveResult&) { return 2.5; }});
        EXPECT_EQ(check.result.solvable, c.solvable);
        const std::string text = check.Text();
        if (!c.solvable) {
            EXPECT_EQ(text.rfind("NOT solvable: ", 0), 0u) << text;
            // A board without a solution gets no difficulty, even though a function was supplied.
            EXPECT_FALSE(check.difficulty);
            continue;
        }
        EXPECT_EQ(text.rfind("Solvable: End at ", 0), 0u) << text;
        EXPECT_NE(text.find(", difficulty 2.5\n"), std::string::npos) << text;
        // Starting the match at "s):" ties the expected taps to the start of the list, so an extra
        // tap before r6c2 would fail.
        EXPECT_NE(text.find("s):" + c.taps), std::string::npos) << text;
        EXPECT_EQ(text.find("Slack: no tap needed") == std::string::npos, c.slack) << text;
    }
}

}  // namespace
}  // namespace roadmend
