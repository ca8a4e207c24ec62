/*
 * Runs the check, solve and stats commands on small documents and compares their exit codes and
 * printed text, then tries the generate command line with bad values. Most documents come from one
 * template: a 5 by 7 board of straights whose middle column is the road, with a single part
 * swapped to cause the problem under test. The fixture gives the commands string streams to write
 * to, which keep their text from one call to the next, so a test empties them before it looks for
 * new output. Settings such as the player model and the search limits also stay on the command
 * object until they are changed.
 */
#include "tools/levels/LevelCommands.h"
#include "tools/levels/LevelTool.h"

#include "tests/game/rules/LevelFixtures.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include <gtest/gtest.h>

namespace roadmend::levels {
namespace {

// Gives each test its own directory, output streams and command object, so neither files nor
// settings pass from one test to another.
class LevelCommandsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test name keeps tests apart within a run, the process id keeps apart test processes
        // running at the same time.
        _dir = std::filesystem::temp_directory_path() /
               ("roadmend-levels-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(_dir);
    }
    void TearDown() override { std::filesystem::remove_all(_dir); }
    // The file name is fixed because the expected messages begin with "static.json:". A second
    // call replaces the text, so a path returned earlier then leads to the new document.
    std::string Write(const std::string& text) {
        const std::string path = (_dir / "static.json").string();
        std::ofstream(path) << text;
        return path;
    }
    std::filesystem::path _dir;
    // Declared before the commands that are built on them: members are constructed in this order
    // and destroyed in reverse, so the streams outlive their user.
    std::ostringstream out, err;
    LevelCommands commands{out, err};
};

// The parts of the template a test may swap. They are pasted in as raw JSON text, which lets a
// test put in numbers and shapes a typed record could not hold.
struct DocParts {
    std::string cell7 = "2";
    std::string levelKeys;   // more keys of stage 1's record, each with a leading comma
    std::string moreLevels;  // more level records, each with a leading comma
    // Text rather than a number, so that values such as 1e300 can be written. It must be raised by
    // hand when moreLevels adds a stage that the episode should cover.
    std::string endStage = "1";
};

std::string Doc(const DocParts& p) {
    std::string tiles;
    for (int i = 0; i < 35; ++i)
        tiles += std::string(i ? "," : "") + "\"" + (i == 7 ? p.cell7 : "2") + "\"";
    return R"({"levels":{"1":{"episode_id":"1-1","shuffle":0,"tiles":[)" + tiles + "]" +
           p.levelKeys + "}" + p.moreLevels +
           R"(},"episodes":{"1-1":{"start_stage":1,"end_stage":)" + p.endStage +
           R"(}},"cars":{"1":{"unlock":"ad"}}})";
}

std::string Doc(const std::string& cell7) {
    return Doc(DocParts{.cell7 = cell7});
}

TEST_F(LevelCommandsTest, CheckNamesTheStageAndCellAndFails) {
    EXPECT_EQ(commands.Check(Write(Doc("2"))), 0) << out.str();
    // Without this the search below would also run over what the first check printed.
    out.str("");
    EXPECT_EQ(commands.Check(Write(Doc("99"))), 1);
    EXPECT_NE(out.str().find("static.json:1: stage 1, cell 7: code 99"), std::string::npos)
        << out.str();
    // Text that is not JSON at all is reported on the error stream, whereas problems inside a
    // readable document go to the normal output.
    EXPECT_EQ(commands.Check(Write("{not json")), 1);
    EXPECT_FALSE(err.str().empty());
}

TEST_F(LevelCommandsTest, SolveReportsTapsRouteAndSlack) {
    const std::string path = Write(Doc("1"));  // row 1 is turned across the road
    EXPECT_EQ(commands.Solve(path, {1}, false), 0);
    const std::string text = out.str();
    EXPECT_NE(text.find("solvable"), std::string::npos);
    // Cell 7 is printed as r1c2, with rows and columns counted from 0. The route enters at r6c2,
    // so the car drives up from the bottom row.
    EXPECT_NE(text.find("taps (1): r1c2@0.00 s"), std::string::npos) << text;
    EXPECT_NE(text.find("route: Start@0.00 s r6c2@"), std::string::npos) << text;
    EXPECT_NE(text.find("slack: "), std::string::npos);
    out.str("");
    // The document has no stage 2: asking for it is a mistake in the call and goes to the error
    // stream.
    EXPECT_EQ(commands.Solve(path, {2}, false), 1);
    EXPECT_NE(err.str().find("stage 2: no such stage"), std::string::npos) << err.str();
    out.str("");
    // The first piece of the cell is fine and only the one after it is unreadable, yet the whole
    // record must be turned down before solving.
    EXPECT_EQ(commands.Solve(Write(Doc("2,x")), {1}, false), 1);
    EXPECT_NE(out.str().find("stage 1: the record has problems (see check)"), std::string::npos)
        << out.str();
}

TEST_F(LevelCommandsTest, StatsSummariseTheCurveByEpisode) {
    EXPECT_EQ(commands.Stats(Write(Doc("1"))), 0) << out.str();
    const std::string text = out.str();
    EXPECT_NE(text.find("\n    1 1-1 "), std::string::npos) << text;
    // A one-tap stage at walking pace: a normal player clears it every time, on the first try.
    EXPECT_NE(text.find("difficulty first retry in5 attempts traps rhythm react\n"),
              std::string::npos)
        << text;
    // In the order of the header: first, retry and in5 are shares, so 1.00 is every time; attempts
    // is a count, so 1.00 is a single try; the last figure is the number of traps.
    EXPECT_NE(text.find(" 1.00  1.00 1.00     1.00     0 "), std::string::npos) << text;
    EXPECT_NE(text.find("by episode (medians): episode stages taps slack speed difficulty\n"
                        "  1-1          1  1.0 "),
              std::string::npos)
        << text;
    // The only stage of the episode has no stage before it to drop from.
    EXPECT_NE(text.find("sharp drops (0.25 or more expected attempts below the stage before in its episode): none"),
              std::string::npos)
        << text;
    out.str("");
    EXPECT_EQ(commands.Stats(Write(Doc("11"))), 1);  // a dead end across the only road
    EXPECT_NE(out.str().find("1 1-1 NOT solvable"), std::string::npos) << out.str();
}

// Hostile numbers: huge stage keys and ranges end at once, and numbers out of range are problems
// of their own instead of being converted into nonsense.
TEST_F(LevelCommandsTest, CheckSurvivesNumbersAtTheEdgeOfTheirRange) {
    struct Case {
        DocParts doc;
        std::string problem;
    };
    // The gap in the first case runs from 2 to 2147483646 and must come out as one range, not as a
    // line per stage. In the second, one of 2147483647 stages has a record, which leaves
    // 2147483646 without. In the third, the variant is the negated code, 2147483648, one more than
    // a 32-bit int can hold.
    const Case cases[] = {
        {{.moreLevels = R"(,"2147483647":{})"},
         "stages 2 to 2147483646: missing: stages must run from 1 without gaps"},
        {{.endStage = "2147483647"},
         "episode 1-1: covers stages 1 to 2147483647 but 2147483646 of them have no record"},
        {{.cell7 = "-2147483648"}, "stage 1, cell 7: scenery -2147483648 needs variant 2147483648"},
        {{.levelKeys = R"(,"unlock_car":1e300)"}, "stage 1: \"unlock_car\" is not a car id"},
        {{.levelKeys = R"(,"speed":1e300)"}, "stage 1: \"speed\" is not a number of cells"},
        {{.endStage = "1e300"}, "episode 1-1: \"end_stage\" is missing or not an integer"},
    };
    for (const Case& c : cases) {
        out.str("");
        EXPECT_EQ(commands.Check(Write(Doc(c.doc))), 1) << c.problem;
        EXPECT_NE(out.str().find(c.problem), std::string::npos) << out.str();
    }
}

// Without a stage list every stage key is visited: one that cannot be read is a problem.
TEST_F(LevelCommandsTest, SolveAndStatsReportAnUnreadableStage) {
    // Stage 1 stays good, so the bad record must not stop the run, and the count of failures must
    // be 1 rather than 2.
    const std::string path =
        Write(Doc(DocParts{.moreLevels = R"(,"2":{"tiles":3})", .endStage = "2"}));
    EXPECT_EQ(commands.Solve(path, {}, false), 1);
    EXPECT_NE(out.str().find("stage 2: the record has problems (see check)"), std::string::npos)
        << out.str();
    out.str("");
    EXPECT_EQ(commands.Stats(path), 1);
    EXPECT_NE(out.str().find("    2 the record has problems (see check)"), std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("unsolvable or unreadable: 1"), std::string::npos) << out.str();
}

TEST_F(LevelCommandsTest, CheckFindsAnUnsolvableStage) {
    EXPECT_EQ(commands.Check(Write(Doc("11"))), 1);  // a dead end across the only road
    EXPECT_NE(out.str().find("static.json:1: stage 1: not solvable: "), std::string::npos)
        << out.str();
}

// The zigzag needs 18 taps: at half speed a normal player makes them all; fast enough, only a
// perfect player gets the last one in.
TEST_F(LevelCommandsTest, CheckFindsAStageWithTooLittleSlack) {
    // The fixture's record is fitted to the document around it: it has to name the episode listed
    // there and be shown unshuffled.
    auto doc = [](float speed) {
        LevelRecord r = fixtures::Zigzag(speed);
        r.episodeID = "1-1";
        r.shuffle = false;
        return R"({"levels":{"1":)" + r.ToJson() +
               R"(},"episodes":{"1-1":{"start_stage":1,"end_stage":1}},"cars":{"1":{"unlock":"ad"}}})";
    };
    EXPECT_EQ(commands.Check(Write(doc(0.5f))), 0) << out.str();
    out.str("");
    EXPECT_EQ(commands.Check(Write(doc(2.5f))), 1);
    // The search stops after "0." so that the exact slack may shift with the solver; the floor of
    // 0.80 is matched in full below.
    EXPECT_NE(out.str().find("static.json:1: stage 1: unfair: the last tap may be only 0."),
              std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("s late under the player model (at least 0.80s)"), std::string::npos)
        << out.str();
    // Fair for the solver, but a player who reads the board for a long time never makes it.
    out.str("");
    // Only the reading time is changed; the other fields keep their defaults. The board is the one
    // that passed at this speed above, so the player model alone makes it fail.
    commands.SetHumanModel(HumanModel{.readSeconds = 30});
    EXPECT_EQ(commands.Check(Write(doc(0.5f))), 1);
    EXPECT_NE(out.str().find("static.json:1: stage 1: a normal player clears it within 5 tries "
                             "only 0% of the time"),
              std::string::npos)
        << out.str();
}

// Builds a further stage record from one character per cell, row by row. The string needs at least
// 35 characters, and the leading comma lets the result go straight into moreLevels.
std::string StageText(int stage, const std::string& cells) {
    std::string tiles;
    for (int i = 0; i < 35; ++i)
        tiles += std::string(i ? "," : "") + "\"" + std::string(1, cells[static_cast<size_t>(i)]) + "\"";
    return ",\"" + std::to_string(stage) + R"(":{"episode_id":"1-1","shuffle":0,"tiles":[)" + tiles +
           "]}";
}

// Repeats are caught: the same board, the same road on another board, a board that is mostly
// another's, and a search cut short, which is never called unsolvable.
TEST_F(LevelCommandsTest, CheckFindsRepeatsAndUndecidedStages) {
    const std::string straight(35, '2');
    // Cell 0 is a corner away from the road in column 2, so 34 of the 35 cells stay the same and
    // the route does not change.
    std::string cornerless = straight;
    cornerless[0] = '0';
    // Turns the straights in the top two rows but leaves out cells 2 and 7, which carry the road.
    std::string turned = straight;
    for (int i : {0, 1, 3, 4, 5, 6, 8, 9}) turned[static_cast<size_t>(i)] = '1';
    // Replaces every cell outside column 2. Just the 7 road cells of 35 still match, so the road
    // is a repeat while the board is not.
    std::string moved = straight;
    for (int i = 0; i < 35; ++i)
        if (i % 5 != 2) moved[static_cast<size_t>(i)] = i % 2 ? '0' : '3';
    // The absent phrases matter as much as the expected ones: they show that a repeat is reported
    // as the right kind and not as a stronger one.
    struct Case {
        std::string name, second;  // stage 2's cells; stage 1 is the straight board
        int maxRoutes;
        int exit;
        std::vector<std::string> expected, absent;
    };
    const Case cases[] = {
        {"a copy", straight, 64, 1, {"stage 2: the same board as stage 1"}, {"same road"}},
        {"one cell off the road changed",
         cornerless,
         64,
         1,
         {"stage 2: drives the same road as stage 1",
          "static.json:1: stage 2: shares most of its board with stage 1: 34 of the 35 cells"},
         {"same board"}},
        {"straights turned, road the same", turned, 64, 1, {"drives the same road"}, {}},
        {"another board on the same road only", moved, 64, 1, {"drives the same road"},
         {"shares most"}},
    };
    for (const Case& c : cases) {
        out.str("");
        const std::string path = Write(Doc(DocParts{
            .cell7 = "2", .moreLevels = StageText(2, c.second), .endStage = "2"}));
        EXPECT_EQ(commands.Check(path), c.exit) << c.name << "\n" << out.str();
        for (const std::string& e : c.expected)
            EXPECT_NE(out.str().find(e), std::string::npos) << c.name << "\n" << out.str();
        for (const std::string& a : c.absent)
            EXPECT_EQ(out.str().find(a), std::string::npos) << c.name << "\n" << out.str();
    }
    // The board whose first route misleads the car: one route is not enough to decide it.
    LevelRecord r = fixtures::BackAndForth();
    const std::string path = Write(R"({"levels":{"1":)" + r.ToJson() +
                                   R"(},"episodes":{"1-1":{"start_stage":1,"end_stage":1}},)"
                                   R"("cars":{"1":{"unlock":"ad"}}})");
    out.str("");
    // The first number limits how many routes are tried. With 1 the solver gives up undecided, and
    // with 64 below it finds a plan for the same document.
    commands.SetSearch(1, 200000);
    EXPECT_EQ(commands.Check(path), 1);
    EXPECT_NE(out.str().find("stage 1: solvability unknown: no plan on the first 1 route(s)"),
              std::string::npos)
        << out.str();
    EXPECT_EQ(out.str().find("not solvable"), std::string::npos) << out.str();
    out.str("");
    commands.SetSearch(64, 200000);
    EXPECT_EQ(commands.Check(path), 0) << out.str();
}

TEST_F(LevelCommandsTest, StatsDrawsThePlot) {
    const std::string plot = (_dir / "curve.png").string();
    EXPECT_EQ(commands.Stats(Write(Doc("1")), plot), 0) << err.str();
    // Binary mode, since the signature holds carriage return and line feed bytes that must arrive
    // unchanged.
    std::ifstream in(plot, std::ios::binary);
    std::string head(8, '\0');
    in.read(head.data(), 8);
    EXPECT_EQ(head, "\x89PNG\r\n\x1a\n");
    // The signature alone is 8 bytes; the size shows that a picture follows it.
    EXPECT_GT(std::filesystem::file_size(plot), 1000u);
    // The plot's directory is not created on demand, and a plot that cannot be saved fails the
    // command even though the stage itself is fine.
    EXPECT_EQ(commands.Stats(Write(Doc("1")), (_dir / "missing" / "curve.png").string()), 1);
    EXPECT_NE(err.str().find("cannot be written"), std::string::npos) << err.str();
}

TEST(LevelToolTest, RefusesGeneratorValuesNoStageCanHave) {
    struct Case {
        std::vector<const char*> args;
        const char* message;
    };
    // "nan" needs its own case because every ordered comparison with it is false, so a test for
    // too low or too high lets it through. In the last two cases each word is well-formed, and the
    // fault lies in the idea's name or in the pair.
    const Case cases[] = {
        {{"--difficulty", "nan", "--seed", "1"}, "--difficulty"},
        {{"--difficulty", "3", "--seed", "-1"}, "--seed: must be a whole number from 0 up"},
        {{"--difficulty", "3", "--seed", "1", "--slack", "0.5"}, "--slack"},
        {{"--difficulty", "3", "--seed", "1", "--with", "teleport"}, "unknown idea teleport"},
        {{"--difficulty", "3", "--seed", "1", "--with", "lock", "--without", "lock"},
         "idea lock is both required and forbidden"},
    };
    for (const Case& c : cases) {
        // The shared start of the command line, program name first as in a real argv; each case
        // adds its options after it.
        std::vector<const char*> argv = {"roadmend-levels", "generate", "--episode", "1-1"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        std::ostringstream out, err;
        EXPECT_NE(LevelTool::Run(static_cast<int>(argv.size()), argv.data(), out, err), 0)
            << c.message;
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
        // A refusal must leave the normal output empty, so that nobody who redirects it takes a
        // message for a stage.
        EXPECT_TRUE(out.str().empty()) << out.str();
    }
}

}  // namespace
}  // namespace roadmend::levels
