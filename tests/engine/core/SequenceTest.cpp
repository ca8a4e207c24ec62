// Timed sequences: waits across frames, nesting, awaiting other sequences, stopping.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/BareRunner.h"

using namespace engine;
using engine::testing::BareRunner;

namespace {

// Runs coroutine sequences on a Host component and checks the frame in which each one goes on. The
// sequences call Mark, which logs a name with the current frame count, and the tests look those
// names up with FrameOf. The fixture steps once during set-up, so a test begins in frame 1 and its
// first Step is frame 2. StartSequence runs a body at once up to its first wait, so marks made
// before any wait carry frame 1.
struct Host : Component {
    std::vector<std::pair<std::string, uint64_t>> log;
    void Mark(const std::string& what) { log.push_back({what, Runtime::Current().frameCount()}); }

    Sequence Waits() {
        Mark("begin");
        co_await Wait(0.1);  // six frames at 1/60 s
        Mark("after-wait");
        co_await NextFrame();
        Mark("next-frame");
    }
    Sequence Child() {
        Mark("child-begin");
        co_await Wait(1.0 / 60.0);
        Mark("child-end");
    }
    Sequence Parent() {
        co_await Child();
        Mark("parent-after-child");
    }
    bool flag = false;
    Sequence Until() {
        // The condition is checked again as frames pass, so the flag can be set from outside
        // between steps.
        co_await WaitUntil([this] { return flag; });
        Mark("flag-seen");
    }
    Sequence Prompt() {
        // The plain wait comes first so that one run shows both kinds, without and with the
        // request for a prompt frame.
        co_await NextFrame();
        co_await PromptNextFrame();
        Mark("prompted");
    }
    Sequence Forever() {
        for (;;) {
            Mark("tick");
            co_await NextFrame();
        }
    }
    // Must be set before AwaitsOther is started, since its body reads it at once.
    SequenceHandle other;
    Sequence AwaitsOther() {
        co_await other;
        Mark("other-done");
    }
};

struct SequenceTest : ::testing::Test {
    BareRunner runner;
    Host* host = nullptr;
    void SetUp() override {
        runner.EmptyScene();
        host = SceneObject::Create("host")->AddComponent<Host>();
        runner.Step();  // frame 1: started
    }
    // Gives the frame of the first mark with that name, or 0 if there is none. Zero is free for
    // this because the set-up has already run frame 1.
    uint64_t FrameOf(const std::string& what) {
        for (auto& [w, f] : host->log)
            if (w == what) return f;
        return 0;
    }
};

TEST_F(SequenceTest, WaitsLastTheirTimeAcrossFrames) {
    auto h = host->StartSequence(host->Waits());
    EXPECT_EQ(FrameOf("begin"), 1u) << "runs up to its first wait at once";
    runner.Step(5);
    EXPECT_EQ(FrameOf("after-wait"), 0u);
    runner.Step();
    // Started in frame 1, the 0.1 s wait takes six frames at 1/60 s: 1 + 6 = 7. Five steps only
    // reach frame 6.
    EXPECT_EQ(FrameOf("after-wait"), 7u);
    EXPECT_TRUE(h.running());
    runner.Step();
    EXPECT_EQ(FrameOf("next-frame"), 8u);
    EXPECT_FALSE(h.running());
}

// Only the frame that waits with PromptNextFrame asks for the next one at once.
TEST_F(SequenceTest, PromptNextFrameAsksForTheNextFrameOnce) {
    host->StartSequence(host->Prompt());
    EXPECT_FALSE(runner.runtime().promptFrameRequested()) << "a plain next frame";
    // Frame 2 ends the plain wait and reaches PromptNextFrame, which raises the request. Frame 3
    // marks "prompted" and waits for nothing more, so the request is gone.
    runner.Step();
    EXPECT_TRUE(runner.runtime().promptFrameRequested());
    runner.Step();
    EXPECT_EQ(FrameOf("prompted"), 3u);
    EXPECT_FALSE(runner.runtime().promptFrameRequested());
}

// How long the loop may rest: until the soonest timed wait or timer, in real seconds.
TEST_F(SequenceTest, NextWakeIsTheSoonestTimedWaitOrTimer) {
    Runtime& rt = runner.runtime();
    EXPECT_EQ(rt.secondsToNextWake(), -1) << "nothing waits for time";
    host->StartSequence(host->Forever());
    EXPECT_EQ(rt.secondsToNextWake(), -1) << "a next-frame wait is not a timed one";
    host->StartSequence(host->Waits());  // 0.1 s
    EXPECT_NEAR(rt.secondsToNextWake(), 0.1, 1e-9);
    rt.After(0.05, [] {});
    EXPECT_NEAR(rt.secondsToNextWake(), 0.05, 1e-9);
    rt.SetTimeScale(0.5f);
    // The timer's 0.05 s of game time takes 0.05 / 0.5 = 0.1 real seconds, still sooner than the
    // sequence's 0.1 / 0.5 = 0.2.
    EXPECT_NEAR(rt.secondsToNextWake(), 0.1, 1e-9) << "game time runs at half speed";
    rt.SetTimeScale(0);
    EXPECT_EQ(rt.secondsToNextWake(), -1) << "game time stands still";
    rt.SetTimeScale(1);
    host->gameObject()->SetActive(false);  // its sequences end
    // The timer belongs to the runtime and not to the object, so it remains. No frame was stepped,
    // so its full 0.05 s is left.
    EXPECT_NEAR(rt.secondsToNextWake(), 0.05, 1e-9);
}

TEST_F(SequenceTest, NestedSequenceRunsToItsEndBeforeTheParentGoesOn) {
    host->StartSequence(host->Parent());
    runner.Step();
    EXPECT_EQ(FrameOf("child-begin"), 1u);
    // The child waits one frame of 1/60 s, from frame 1 to 2, and the parent resumes in the frame
    // where the child ends.
    EXPECT_EQ(FrameOf("child-end"), 2u);
    EXPECT_EQ(FrameOf("parent-after-child"), 2u);
}

TEST_F(SequenceTest, WaitUntilAndAwaitingAnotherSequence) {
    host->other = host->StartSequence(host->Until());
    host->StartSequence(host->AwaitsOther());
    // Frames 2 to 4 pass with the flag unset, so the step after it is set is frame 5.
    runner.Step(3);
    EXPECT_EQ(FrameOf("flag-seen"), 0u);
    host->flag = true;
    runner.Step();
    EXPECT_EQ(FrameOf("flag-seen"), 5u);
    EXPECT_EQ(FrameOf("other-done"), 5u) << "a waiter resumes in the frame the awaited one ends";
}

TEST_F(SequenceTest, StoppingEndsOneSequenceOnly) {
    auto a = host->StartSequence(host->Forever());
    auto b = host->StartSequence(host->Forever());
    runner.Step(2);
    host->StopSequence(a);
    // Counted after the stop, so three steps add one tick each from b and none from a.
    size_t before = host->log.size();
    runner.Step(3);
    EXPECT_FALSE(a.running());
    EXPECT_TRUE(b.running());
    EXPECT_EQ(host->log.size() - before, 3u) << "only b ticks";
}

TEST_F(SequenceTest, SequencesEndWithTheirComponent) {
    auto h = host->StartSequence(host->Forever());
    runner.Step();
    Destroy(host->gameObject());
    // The host is destroyed along with its object, so only the handle and the runtime are asked
    // from here on.
    runner.Step(2);
    EXPECT_FALSE(h.running());
    EXPECT_EQ(runner.runtime().sequences().runningCount(), 0u);
}

TEST_F(SequenceTest, HidingTheObjectEndsItsSequences) {
    auto h = host->StartSequence(host->Forever());
    host->gameObject()->SetActive(false);
    runner.Step();
    // Hiding ends the sequence and does not pause it.
    EXPECT_FALSE(h.running());
}

}  // namespace
