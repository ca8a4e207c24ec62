#include "tools/levels/LevelCommands.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include <gtest/gtest.h>

namespace roadmend::levels {
namespace {

class LevelCommandsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        _dir = std::filesystem::temp_directory_path() /
               ("roadmend-levels-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(_dir);
    }
    void TearDown() override { std::filesystem::remove_all(_dir); }
    std::string Write(const std::string& text) {
        const std::string path = (_dir / "static.json").string();
        std::ofstream(path) << text;
        return path;
    }
    std::filesystem::path _dir;
    std::ostringstream out, err;
    LevelCommands commands{out, err};
};

std::string Doc(const std::string& cell7) {
    std::string tiles;
    for (int i = 0; i < 35; ++i)
        tiles += std::string(i ? "," : "") + "\"" + (i == 7 ? cell7 : "2") + "\"";
    return R"({"levels":{"1":{"episode_id":"1-1","shuffle":0,"tiles":[)" + tiles +
           R"(]}},"episodes":{"1-1":{"start_stage":1,"end_stage":1}},"cars":{"1":{"unlock":"ad"}}})";
}

TEST_F(LevelCommandsTest, CheckNamesTheStageAndCellAndFails) {
    EXPECT_EQ(commands.Check(Write(Doc("2"))), 0) << out.str();
    out.str("");
    EXPECT_EQ(commands.Check(Write(Doc("99"))), 1);
    EXPECT_NE(out.str().find("static.json:1: stage 1, cell 7: code 99"), std::string::npos)
        << out.str();
    EXPECT_EQ(commands.Check(Write("{not json")), 1);
    EXPECT_FALSE(err.str().empty());
}

TEST_F(LevelCommandsTest, SolveReportsTapsRouteAndSlack) {
    const std::string path = Write(Doc("1"));  // row 1 is turned across the road
    EXPECT_EQ(commands.Solve(path, {1}, false), 0);
    const std::string text = out.str();
    EXPECT_NE(text.find("solvable"), std::string::npos);
    EXPECT_NE(text.find("taps: r1c2@0.00s"), std::string::npos) << text;
    EXPECT_NE(text.find("route: Start@0.00s r6c2@"), std::string::npos) << text;
    EXPECT_NE(text.find("slack: "), std::string::npos);
    out.str("");
    EXPECT_EQ(commands.Solve(path, {2}, false), 1);
    EXPECT_NE(out.str().find("stage 2: no such stage"), std::string::npos) << out.str();
    out.str("");
    EXPECT_EQ(commands.Solve(Write(Doc("2,x")), {1}, false), 1);
    EXPECT_NE(out.str().find("stage 1: the record has problems (see check)"), std::string::npos)
        << out.str();
}

TEST_F(LevelCommandsTest, StatsSummariseTheCurveByEpisode) {
    EXPECT_EQ(commands.Stats(Write(Doc("1"))), 0) << out.str();
    const std::string text = out.str();
    EXPECT_NE(text.find("\n    1 1-1 "), std::string::npos) << text;
    EXPECT_NE(text.find("curve: 1 solvable stages"), std::string::npos) << text;
    EXPECT_NE(text.find("by episode: 1-1 "), std::string::npos) << text;
    EXPECT_NE(text.find("sharp drops (1.5 or more below the stage before): none"),
              std::string::npos)
        << text;
    out.str("");
    EXPECT_EQ(commands.Stats(Write(Doc("11"))), 1);  // a dead end across the only road
    EXPECT_NE(out.str().find("1 1-1 NOT solvable"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace roadmend::levels
