// The until step: frames run until a dump value matches, a time-out in game seconds, and a
// failure that names the line, the awaited value and the last one seen.
#include <gtest/gtest.h>

#include "engine/script/ScriptRunner.h"
#include "engine/testing/BareRunner.h"

using namespace engine;

namespace {

struct ScriptUntilTest : ::testing::Test {
    engine::testing::BareRunner runner{engine::testing::BareRunner::FixedStep(0.1)};
    ScriptRunner script;
    std::string error;
    void SetUp() override { runner.EmptyScene("Stage"); }
    bool Run(const std::string& text) {
        if (!script.Parse(text, error)) return false;
        return script.Run(
            runner.runtime(), [&] { return runner.runtime().Step(); }, error);
    }
};

TEST_F(ScriptUntilTest, MalformedUntilLinesNameTheirLine) {
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"until frame\n", "1: usage: until KEY.PATH VALUE [SECONDS]"},
        {"frames 1\nuntil frame 3 0\n", "2: until needs a time-out in seconds > 0"},
        {"until frame 3 -2\n", "1: until needs a time-out"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(script.Parse(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST_F(ScriptUntilTest, RunsFramesUntilTheValueMatches) {
    ASSERT_TRUE(Run("until frame 7\nexpect frame 7\n")) << error;
    // Already matching: no frame runs.
    ASSERT_TRUE(Run("until scene.name Stage\nexpect frame 7\n")) << error;
    // A last word that is no number belongs to the value.
    ASSERT_TRUE(script.Parse("until scene.name Big Stage\n", error)) << error;
    EXPECT_EQ(script.steps()[0].text, "Big Stage");
    EXPECT_DOUBLE_EQ(script.steps()[0].seconds, 30);
}

TEST_F(ScriptUntilTest, ATimeOutNamesTheLineTheValueAndTheLastOneSeen) {
    EXPECT_FALSE(Run("frames 1\nuntil scene.name Garage 0.5\n"));
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    EXPECT_NE(error.find("waited 0.5 s for scene.name = Garage"), std::string::npos) << error;
    EXPECT_NE(error.find("last value Stage"), std::string::npos) << error;
    EXPECT_NEAR(runner.runtime().time(), 0.6, 1e-6);
    EXPECT_FALSE(Run("until nothing.here 1 0.2\n"));
    EXPECT_NE(error.find("last value (absent)"), std::string::npos) << error;
}

}  // namespace
