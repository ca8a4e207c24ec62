// Recording and replaying a run: the same start and input give the same state at every frame; an
// edited or foreign recording names the first frame that differs; bad files name their line.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/app/InputRecorder.h"
#include "engine/app/InputReplayer.h"
#include "engine/app/RunClock.h"
#include "engine/core/Component.h"
#include "engine/core/Input.h"
#include "engine/core/SceneObject.h"
#include "engine/script/ScriptRunner.h"
#include "engine/settings/SettingsStore.h"
#include "engine/testing/BareRunner.h"
#include "tests/support/LogRecorder.h"

using namespace engine;
using engine::testing::BareRunner;

namespace {

// Keeps what input did, and a draw of the random source, in the settings (which the dump shows).
struct Tally : Component {
    void Update() override {
        SettingsStore& s = Runtime::Current().settings();
        if (Input::GetMouseButtonDown()) {
            s.SetInt("presses", s.GetInt("presses") + 1);
            s.SetInt("x", static_cast<int>(Input::mousePosition().x));
            // The random source is drawn from on a left press and at no other time here, so a
            // different seed stays hidden until the first press.
            s.SetInt("luck", Random::Range(0, 1000));
        }
        // Text is appended rather than replaced, so input that arrives twice or goes missing
        // changes the state.
        if (!Input::inputString().empty())
            s.SetString("typed", s.GetString("typed") + Input::inputString());
        if (Input::GetKeyDown("Escape")) s.SetInt("escapes", s.GetInt("escapes") + 1);
        if (Input::GetMouseButtonDown(MouseButton::Right))
            s.SetInt("rightPresses", s.GetInt("rightPresses") + 1);
    }
};

// The target of the scripted click. It counts, so a replay that drops or repeats the click ends in
// another state.
struct Clicky : Component {
    ClickResult ScriptClick() override {
        SettingsStore& s = Runtime::Current().settings();
        s.SetInt("clicks", s.GetInt("clicks") + 1);
        return ClickResult::Clicked;
    }
};

// The variables a recording may carry: given to Capture when recording and to Load when replaying,
// which refuses a recording that names others.
const std::vector<std::string> kEnvironment = {"ROADMEND_TEST_CHOICE"};

struct ReplayTest : ::testing::Test {
    std::string dir = BareRunner::MakeTempDir();
    std::string file = dir + "/run.replay";
    testsupport::LogRecorder log;
    ~ReplayTest() override { std::filesystem::remove_all(dir); }

    // Recording and replay both build their scene here, since their states can match only if the
    // objects do. The names form the path Canvas/Go that the click uses.
    static void BuildScene(BareRunner& r) {
        r.EmptyScene("Play");
        SceneObject::Create("Board")->AddComponent<Tally>();
        SceneObject::Create("Canvas");
        SceneObject::Create("Go", r.world().FindRoot("Canvas"))->AddComponent<Clicky>();
    }

    // 30 frames with presses, typing, a key and a click; returns the final dump.
    std::string Record(uint32_t seed = 77) {
        RuntimeOptions o = BareRunner::FixedStep(1.0 / 60);
        o.seed = seed;
        // The recorder adjusts the options, so this has to come before the runner is built from
        // them.
        InputRecorder::Prepare(o);
        BareRunner r(o);
        // Set before the start is captured, so the recording's start record holds it; Replay never
        // sets it itself.
        r.runtime().settings().SetString("player", "ana");
        BuildScene(r);
        InputRecorder recorder;
        std::string error;
        EXPECT_TRUE(
            recorder.Open(file, ReplayStart::Capture(r.runtime(), o.seed, kEnvironment), error))
            << error;
        recorder.Attach(r.runtime());
        r.Step(3);
        // Three frames have run, so this press is first seen in frame 4.
        r.PressScreen({120, 300});
        r.runtime().input().FeedText("hi");
        r.runtime().input().FeedKey("Escape", true);
        r.Step(5);
        EXPECT_EQ(ScriptRunner::Click(r.runtime(), "Canvas/Go"), "");
        // The click above is made by the script runner and not fed as input, so the recorder is
        // told of it here, before the next frame runs.
        recorder.RecordClick("Canvas/Go");
        r.Step(2);
        // The half pixel gives this press a number that a test can find in the file and edit.
        r.PressScreen({400.5f, 10});
        r.PressScreen({30, 40}, MouseButton::Right);
        r.Step(14);
        EXPECT_TRUE(recorder.Close(error)) << error;
        return r.DumpJson();
    }

    // Replays `file` in a fresh runner with `live` fed as if a person pressed meanwhile.
    int Replay(std::string* dump = nullptr, bool live = false) {
        InputReplayer replayer;
        std::string error;
        if (!replayer.Load(file, kEnvironment, error)) {
            // ASSERT macros need a void function, so the failure is added by hand; -1 differs from
            // both results the tests expect, 0 and 1.
            ADD_FAILURE() << error;
            return -1;
        }
        // Step and seed differ on purpose from those recorded (1/60 and 77): the states can match
        // only if Prepare puts the recorded ones in their place, which it must do before the
        // runner is built.
        RuntimeOptions o = BareRunner::FixedStep(1.0 / 30);
        o.seed = 1;
        replayer.Prepare(o);
        BareRunner r(o);
        replayer.Attach(r.runtime());
        BuildScene(r);
        while (!replayer.done(r.runtime())) {
            // The recorded input goes in before the frame that uses it. The live pointer is fed
            // after it and right before the step, where it would disturb the frame most if it were
            // let through.
            replayer.BeforeFrame(r.runtime());
            // Down on even frames and up on odd ones, so a leak would be counted by Tally as new
            // presses.
            if (live) r.runtime().input().FeedPointer({5, 5}, r.runtime().frameCount() % 2 == 0);
            r.runtime().Step();
        }
        int code = replayer.Finish(r.runtime());
        if (dump) *dump = r.DumpJson();
        return code;
    }

    std::vector<std::string> Lines() {
        std::ifstream in(file);
        std::vector<std::string> out;
        for (std::string l; std::getline(in, l);) out.push_back(l);
        return out;
    }
    void Write(const std::vector<std::string>& lines) {
        std::ofstream out(file);
        for (auto& l : lines) out << l << "\n";
    }
    // Changes the first match in the file and no later one. The text must match exactly as written
    // there; if it is absent, the file keeps its content.
    void Replace(const std::string& from, const std::string& to) {
        auto lines = Lines();
        for (auto& l : lines)
            if (auto at = l.find(from); at != std::string::npos) {
                l.replace(at, from.size(), to);
                break;
            }
        Write(lines);
    }
};

TEST_F(ReplayTest, ReplayReachesTheRecordedStateAtEveryFrame) {
    const std::string recorded = Record();
    std::string replayed;
    EXPECT_EQ(Replay(&replayed), 0) << ::testing::PrintToString(log.Errors());
    EXPECT_EQ(replayed, recorded);
    EXPECT_NE(recorded.find("\"typed\": \"hi\""), std::string::npos);
    EXPECT_NE(recorded.find("\"clicks\": 1"), std::string::npos);
    // Two left presses; the right one has its own count. These checks show that the input took
    // effect, as two runs that ignored it would also have equal dumps.
    EXPECT_NE(recorded.find("\"presses\": 2"), std::string::npos);
    EXPECT_NE(recorded.find("\"rightPresses\": 1"), std::string::npos);
    EXPECT_TRUE(log.HasContaining("every frame matches"));
}

TEST_F(ReplayTest, LiveInputIsKeptOutOfAReplay) {
    Record();
    EXPECT_EQ(Replay(nullptr, true), 0) << ::testing::PrintToString(log.Errors());
}

TEST_F(ReplayTest, AnEditedInputNamesTheFirstFrameThatDiffers) {
    Record();
    auto lines = Lines();
    std::string pressLine;
    for (auto& l : lines)
        if (l.find("\"press\"") != std::string::npos && l.find("400.5") != std::string::npos)
            pressLine = l;
    ASSERT_FALSE(pressLine.empty());
    // An input line begins with {"f": which is five characters, so the frame number runs from
    // index 5 to the first comma: {"f":12,"press" gives 12.
    const std::string frame = pressLine.substr(5, pressLine.find(',') - 5);
    // Tally stores the press position, so x becomes 200 instead of 400 in the frame of this press,
    // and that frame is the first to differ.
    Replace("400.5", "200.5");
    EXPECT_EQ(Replay(), 1);
    EXPECT_TRUE(log.HasContaining("the state after frame " + frame + " differs"))
        << ::testing::PrintToString(log.Errors());
}

TEST_F(ReplayTest, AnotherStartDiffersAtTheFirstFrameThatUsesIt) {
    // The seed only shows in the first press's random draw (frame 4).
    Record(77);
    Replace("\"seed\":77", "\"seed\":78");
    EXPECT_EQ(Replay(), 1);
    EXPECT_TRUE(log.HasContaining("the state after frame 4 differs"))
        << ::testing::PrintToString(log.Errors());
    // Recording again writes a fresh file, which drops the edited seed.
    Record();
    // Settings are part of the state from the start, so this shows after frame 1, without waiting
    // for input.
    Replace("\"player\":\"ana\"", "\"player\":\"bo\"");
    EXPECT_EQ(Replay(), 1);
    EXPECT_TRUE(log.HasContaining("the state after frame 1 differs"));
}

TEST_F(ReplayTest, AnEditedEndDumpNamesItsLine) {
    Record();
    // The end dump is JSON kept inside a JSON string, so its quotes are escaped in the file. That
    // form does not occur in the start record, so the frames still match and just the final
    // comparison fails.
    Replace("\\\"player\\\": \\\"ana\\\"", "\\\"player\\\": \\\"eve\\\"");
    EXPECT_EQ(Replay(), 1);
    EXPECT_TRUE(log.HasContaining("the final state differs from the recording's at line"))
        << ::testing::PrintToString(log.Errors());
    EXPECT_TRUE(log.HasContaining("\"player\": \"eve\""));
}

TEST_F(ReplayTest, ACutOffRecordingReplaysUpToWhereItStops) {
    Record();
    auto lines = Lines();
    // The first half keeps the start record and drops the end record. Being cut short is reported
    // in the log but is not a failure: the frames that are there still match.
    lines.resize(lines.size() / 2);
    Write(lines);
    EXPECT_EQ(Replay(), 0);
    EXPECT_TRUE(log.HasContaining("has no end record"));
}

TEST_F(ReplayTest, TheRecordedEnvironmentIsRestoredAndNoOtherVariable) {
    setenv("ROADMEND_TEST_CHOICE", "watch", 1);
    Record();
    // Removed after recording, so the value found below can have come only from the file.
    unsetenv("ROADMEND_TEST_CHOICE");
    {
        InputReplayer replayer;
        std::string error;
        ASSERT_TRUE(replayer.Load(file, kEnvironment, error)) << error;
        replayer.ApplyEnvironment();
        ASSERT_NE(std::getenv("ROADMEND_TEST_CHOICE"), nullptr);
        EXPECT_STREQ(std::getenv("ROADMEND_TEST_CHOICE"), "watch");
        // The same file with an empty list of permitted variables is refused, so a recording
        // cannot set what its caller did not name.
        EXPECT_FALSE(replayer.Load(file, {}, error));
        EXPECT_NE(
            error.find(":1: environment.ROADMEND_TEST_CHOICE: not a variable a replay may set"),
            std::string::npos)
            << error;
    }
    // The environment belongs to the whole process, so the variable is removed again for the tests
    // that follow.
    unsetenv("ROADMEND_TEST_CHOICE");
}

TEST_F(ReplayTest, AReplayedRunSeesTheRecordedDateAdvancingWithGameTime) {
    Record();
    InputReplayer replayer;
    std::string error;
    ASSERT_TRUE(replayer.Load(file, kEnvironment, error)) << error;
    RuntimeOptions o = BareRunner::FixedStep(1.0 / 60);
    replayer.Prepare(o);
    BareRunner r(o);
    replayer.Attach(r.runtime());
    r.Step(60);
    using namespace std::chrono;
    const int64_t micros = duration_cast<microseconds>(RunClock::Now().time_since_epoch()).count();
    // 60 steps of 1/60 s are one second, or 1,000,000 microseconds past the recorded start; one
    // microsecond is allowed for rounding.
    EXPECT_NEAR(static_cast<double>(micros - replayer.file().start.clock), 1e6, 1);
    replayer.Finish(r.runtime());
    const auto now = system_clock::now();
    EXPECT_LT(duration_cast<seconds>(RunClock::Now() - now).count(), 5) << "still pinned";
}

TEST_F(ReplayTest, BrokenFilesNameTheirLineAndPlace) {
    Record();
    const auto good = Lines();
    // A real start record, so the cases that begin with it get past the first line and fail at the
    // line they are about.
    const std::string start = good[0];
    struct Case {
        std::vector<std::string> lines;
        const char* message;
    } cases[] = {
        {{}, "empty, not a replay"},
        {{"{\"f\":1,\"hash\":\"0000000000000000\"}"}, ":1: top level: not a replay"},
        {{"{\"replay\":2}"}, ":1: replay: unknown format"},
        {{"not json"}, ":1: line 1, column"},
        {{start, "{\"f\":1,\"press\":[1]}"}, ":2: line 1, column 16: press: expected a vec2"},
        {{start, "{\"f\":1,\"press\":[1,2],\"button\":\"left\"}"}, ":2: button: expected"},
        {{start, "{\"f\":1,\"move\":[1,2],\"button\":\"right\"}"}, ":2: line 1, column 30: button: unknown key"},
        {{start, "{\"f\":0,\"press\":[1,2]}"}, ":2: f: expected a frame number from 1"},
        {{start, "{\"f\":1e300,\"press\":[1,2]}"}, ":2: line 1, column 6: f: expected an integer"},
        {{start, "{\"f\":2,\"hash\":\"0000000000000000\"}"}, ":2: f: expected the hash of frame 1"},
        {{start, "{\"f\":1,\"hash\":\"XYZ\"}"}, ":2: hash: expected 16 lower-case"},
        {{start, "{\"f\":1,\"fly\":1}"}, ":2: top level: expected an input"},
        {{start, "{\"f\":1,\"key\":\"A\",\"down\":true,\"x\":1}"}, ":2: line 1, column 34: x: unknown key"},
        {{start, "{\"f\":1,\"hash\":\"0000000000000000\"}", "{\"f\":1,\"press\":[1,2]}"},
         ":3: f: input for frame 1 comes after that frame's hash"},
        {{start, "{\"end\":3,\"dump\":\"{}\"}", "{\"f\":4,\"press\":[1,2]}"},
         ":3: nothing may follow the end record"},
        {{start, "{\"f\":5,\"press\":[1,2]}", "{\"f\":5,\"release\":[1,2]}",
          "{\"f\":3,\"move\":[1,2]}"},
         ":4: f: input for frame 3 comes after an input for frame 5; frames may not go backwards"},
        {{start, "{\"f\":5,\"press\":[1,2]}", "{\"end\":4,\"dump\":\"{}\"}"},
         ":3: end: ends before the frame of its last input"},
    };
    for (const auto& c : cases) {
        Write(c.lines);
        ReplayFile f;
        std::string error;
        EXPECT_FALSE(ReplayFile::Read(file, f, error)) << c.message;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_EQ(error.find("not json"), std::string::npos) << "quotes the file: " << error;
    }
    std::string edited = start;
    // The nine characters replaced are "seed":77 with its quotes. A negative seed is refused and
    // not wrapped round to a large unsigned number.
    edited.replace(edited.find("\"seed\":77"), 9, "\"seed\":-1");
    Write({edited});
    ReplayFile f;
    std::string error;
    EXPECT_FALSE(ReplayFile::Read(file, f, error));
    EXPECT_NE(error.find(":1: seed: expected a whole number"), std::string::npos) << error;
}

}  // namespace
