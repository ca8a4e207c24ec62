// Scripts: parsing errors with line numbers, expect failures naming the step, values and steps that
// drive frames.
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/script/ScriptRunner.h"
#include "engine/settings/SettingsStore.h"
#include "engine/testing/BareRunner.h"

using namespace engine;

namespace {

// Runs small script texts against a bare runtime whose scene is an empty one named Stage. Run
// parses first and executes only what parsed, passing the script a callback that steps the runtime
// by one frame. A bad line and a failing step both return false and leave their text in the shared
// error string, so the tests tell them apart by message. Within one test the runtime keeps its
// frame count, settings and objects from one Run to the next.
struct ScriptRunnerTest : ::testing::Test {
    engine::testing::BareRunner runner;
    ScriptRunner script;
    std::string error;
    void SetUp() override { runner.EmptyScene("Stage"); }
    bool Run(const std::string& text) {
        if (!script.Parse(text, error)) return false;
        return script.Run(
            runner.runtime(), [&] { return runner.runtime().Step(); }, error);
    }
};

TEST_F(ScriptRunnerTest, MalformedLinesNameTheirLine) {
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"frames 2\nwait soon\n", "2: wait needs"},
        {"# comment\n\nfly away\n", "3: unknown step 'fly'"},
        {"key Escape sideways\n", "1: key mode"},
        {"tap 1\n", "1: usage: tap X Y"},
        {"tap 1 2 up\n", "1: tap button must be right or middle"},
        {"expect scene.name\n", "1: usage: expect"},
        {"tap 1e300 1e300\n", "1: tap needs two numbers from"},
        {"tap 0 1e400\n", "1: tap needs two numbers from"},
        {"tap nan 0\n", "1: tap needs two numbers from"},
        {"wait 1e300\n", "1: wait needs a number of seconds from 0 to 86400"},
        {"wait -0.5\n", "1: wait needs"},
        {"frames 99999999999\n", "1: frames needs a whole number"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(script.Parse(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST_F(ScriptRunnerTest, FailingExpectNamesStepExpectedAndActual) {
    runner.runtime().settings().SetInt("stage_id", 3);
    EXPECT_TRUE(Run("frames 2\nexpect scene.name Stage\nexpect settings.stage_id 3\n")) << error;
    EXPECT_FALSE(Run("frames 1\nexpect settings.stage_id 4\n"));
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    EXPECT_NE(error.find("expected settings.stage_id = 4"), std::string::npos) << error;
    EXPECT_NE(error.find("actual 3"), std::string::npos) << error;
    // A key that doesn't exist is an error of its own, not a mismatch with an empty value.
    EXPECT_FALSE(Run("expect settings.nothing 1\n"));
    EXPECT_NE(error.find("has no settings.nothing"), std::string::npos) << error;
}

TEST_F(ScriptRunnerTest, WaitAndFramesAdvanceTime) {
    EXPECT_TRUE(Run("frames 3\nwait 0.5\n")) << error;
    // Three frames plus half a second: 33 - 3 leaves 30 frames for the wait, which is a step of
    // 1/60 s.
    EXPECT_EQ(runner.runtime().frameCount(), 33u);
}

TEST_F(ScriptRunnerTest, ClickRefusesMissingHiddenAndUnclickableObjects) {
    struct Clicky : Component {
        bool interactable = true;
        int clicks = 0;
        ClickResult ScriptClick() override {
            if (!interactable) return ClickResult::NotInteractable;
            ++clicks;
            return ClickResult::Clicked;
        }
    };
    auto* canvas = SceneObject::Create("Canvas");
    auto* button = SceneObject::Create("Go", canvas)->AddComponent<Clicky>();
    SceneObject::Create("Label", canvas);
    EXPECT_TRUE(Run("click Canvas/Go\n")) << error;
    EXPECT_EQ(button->clicks, 1);
    EXPECT_FALSE(Run("click Canvas/Missing\n"));
    EXPECT_NE(error.find("no object at Canvas/Missing"), std::string::npos);
    EXPECT_FALSE(Run("click Canvas/Label\n"));
    EXPECT_NE(error.find("nothing to click"), std::string::npos);
    button->interactable = false;
    EXPECT_FALSE(Run("click Canvas/Go\n"));
    EXPECT_NE(error.find("not interactable"), std::string::npos);
    // The button is still not interactable here, so this also fixes the order of the checks:
    // hidden is reported first.
    button->gameObject()->SetActive(false);
    EXPECT_FALSE(Run("click Canvas/Go\n"));
    EXPECT_NE(error.find("is hidden"), std::string::npos);
}

TEST_F(ScriptRunnerTest, ExtensionsExpandIntoSteps) {
    // The handler gets the words after the command name and appends finished steps to out; on
    // false, Parse puts the line number in front of err, as the last check shows.
    script.AddCommand("twice", [](const std::vector<std::string>& args,
                                  std::vector<ScriptStep>& out, std::string& err) {
        if (args.size() != 1) return err = "usage: twice N", false;
        ScriptStep s{};
        s.kind = ScriptStep::Kind::Frames;
        s.frames = std::stoi(args[0]);
        out.push_back(s);
        out.push_back(s);
        return true;
    });
    EXPECT_TRUE(Run("twice 2\n")) << error;
    EXPECT_EQ(runner.runtime().frameCount(), 4u);
    EXPECT_FALSE(script.Parse("twice\n", error));
    EXPECT_NE(error.find("1: usage: twice N"), std::string::npos);
}

TEST(ScriptLookup, ArraysPassWhenTheyHoldTheValue) {
    std::string actual;
    bool matches = false;
    const char* dump = R"({"shown":["Canvas/A","Canvas/B"],"n":{"list":[1,2]}})";
    // The return value says whether the path exists, while matches says whether the value there
    // equals the wanted text or, for an array, contains it.
    ASSERT_TRUE(ScriptRunner::Lookup(dump, "shown", actual, "Canvas/B", matches));
    EXPECT_TRUE(matches);
    // A number in the path is a zero-based index: n.list.1 is the 2 in [1,2], compared as text.
    ASSERT_TRUE(ScriptRunner::Lookup(dump, "n.list.1", actual, "2", matches));
    EXPECT_TRUE(matches);
    ASSERT_TRUE(ScriptRunner::Lookup(dump, "shown", actual, "Canvas/C", matches));
    EXPECT_FALSE(matches);
    EXPECT_FALSE(ScriptRunner::Lookup(dump, "n.list.5", actual, "2", matches));
}

}  // namespace

namespace {

// What a player typed may hold any bytes: the dump replaces a broken one instead of aborting, and
// a failing expect quotes a long value only in part.
TEST_F(ScriptRunnerTest, BrokenAndLongSettingsStringsDumpAndReportWithoutHarm) {
    // 0xFF and 0xFE can't occur in UTF-8. The literal is split because a hex escape takes in every
    // hex digit after it, and c and d are hex digits.
    runner.runtime().settings().SetString("name", "ab\xff\xfe" "cd");
    runner.runtime().settings().SetString("long", std::string(5000, 'x'));
    const std::string dump = runner.runtime().DumpJson(-1);
    // Each bad byte becomes one U+FFFD, which is EF BF BD in UTF-8, so two bytes give two of them.
    EXPECT_NE(dump.find("ab\xEF\xBF\xBD\xEF\xBF\xBD" "cd"), std::string::npos) << dump.substr(0, 200);
    EXPECT_FALSE(Run("frames 1\nexpect settings.name abcd\n"));
    EXPECT_NE(error.find("actual ab\xEF\xBF\xBD"), std::string::npos) << error;
    EXPECT_FALSE(Run("expect settings.long y\n"));
    EXPECT_NE(error.find("actual " + std::string(200, 'x') + "... (5000 bytes)"), std::string::npos);
    EXPECT_LT(error.size(), 400u) << error;
}

}  // namespace
