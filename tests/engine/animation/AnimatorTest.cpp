/*
 * Checks the animator by playing clips from a small controller on a three-level object tree and
 * reading back state names, normalised time, track values and events. The fixture steps the
 * runtime by a fixed 1/64 s, so frame counts turn into exact clip times. The controller's default
 * state is already playing when a test body starts, and most tests then call Play, step some
 * frames and compare. A listener on the animated object records each event with its arrival time,
 * and can react to one by changing the state.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Sprite.h"
#include "engine/world/SpriteRenderer.h"
#include "tests/engine/resources/TestFiles.h"

namespace engine {
namespace {

// Notes every message it is sent with the game time it arrived at.
class Listener : public Component {
  public:
    struct Heard {
        std::string message, argument;
        double time;
    };
    std::vector<Heard> heard;
    // Called after the message is recorded, for every message listened to, and given the message
    // name without its argument.
    std::function<void(const std::string&)> onHit;
    void Listen(const std::string& message) {
        // `message` is captured by value because the handler outlives this call.
        OnMessage(message, [this, message](const std::string& arg) {
            heard.push_back({message, arg, Runtime::Current().time()});
            if (onHit) onHit(message);
        });
    }
};

// Values are simple functions of time t: in Idle the child's x equals t, in Once x is 2t and y is
// 4t. Chain has no tracks of its own, so any movement seen after it comes from Idle.
const char* kController = R"({
  "defaultState": "Idle",
  "states": {
    "Idle": { "length": 1, "loop": true,
      "tracks": [{ "path": "Child", "property": "position", "keys": [{"time": 0, "value": [0, 0]}, {"time": 1, "value": [1, 0]}] }],
      "events": [{ "time": 0.25, "message": "Tick", "argument": "idle" }] },
    "Once": { "length": 0.5,
      "tracks": [
        { "path": "Child", "property": "position", "keys": [{"time": 0, "value": [0, 0]}, {"time": 0.5, "value": [1, 2]}] },
        { "path": "Child", "property": "alpha", "keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 1}] },
        { "path": "Child/Grand", "property": "active", "keys": [{"time": 0, "value": false}, {"time": 0.25, "value": true}] },
        { "path": "Child", "property": "sprite", "keys": [{"time": 0, "value": "Art/a"}, {"time": 0.25, "value": "Art/b"}] }
      ],
      "events": [{ "time": 0, "message": "Hit", "argument": "start" },
                 { "time": 0.25, "message": "Hit", "argument": "middle" },
                 { "time": 0.5, "message": "Hit", "argument": "end" }] },
    "Chain": { "length": 0.5, "next": "Idle" },
    "Eased": { "length": 1,
      "tracks": [{ "path": "Child", "property": "scale", "keys": [{"time": 0, "value": 0, "ease": "easeIn"}, {"time": 1, "value": 1}] },
                 { "path": "Child", "property": "rotation", "keys": [{"time": 0, "value": 0, "ease": "step"}, {"time": 1, "value": 90}] }] }
  }
})";

// A step of 1/64 s is exact in binary, so event frames are exact too.
constexpr double kStep = 1.0 / 64;

class AnimatorTest : public ::testing::Test {
  protected:
    AnimatorTest() : runner(Options(folder)) {}
    ~AnimatorTest() override {
        // The overload with an error code keeps a failed cleanup from throwing out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    static RuntimeOptions Options(const std::string& dir) {
        RuntimeOptions o = testing::BareRunner::FixedStep(kStep);
        o.resourcesDir = dir;
        return o;
    }
    void SetUp() override {
        runner.EmptyScene();
        // The two images differ in size but hold only a header, enough for the sprite track to
        // load them by name.
        testfiles::Write(folder, "Art/a.png", testfiles::PngHeader(10, 10));
        testfiles::Write(folder, "Art/b.png", testfiles::PngHeader(20, 20));
        std::string error;
        controller = AnimatorController::Parse(kController, "test.controller.json", error);
        ASSERT_TRUE(controller) << error;
        obj = SceneObject::Create("Obj");
        child = SceneObject::Create("Child", obj);
        grand = SceneObject::Create("Grand", child);
        renderer = child->AddComponent<SpriteRenderer>();
        listener = obj->AddComponent<Listener>();
        listener->Listen("Hit");
        listener->Listen("Tick");
        // Added last, when the children named by the track paths exist and the listener is ready
        // for the first event.
        anim = obj->AddComponent<Animator>();
        anim->SetController(controller);
    }
    void Frames(int n) { runner.Step(n); }
    Vec3 childPos() const { return child->transform().localPosition(); }

    // Must stay above `runner`: members are built in declaration order and the runner's options
    // need the folder's path.
    std::string folder = testing::BareRunner::MakeTempDir();
    testing::BareRunner runner;
    std::shared_ptr<AnimatorController> controller;
    SceneObject *obj = nullptr, *child = nullptr, *grand = nullptr;
    SpriteRenderer* renderer = nullptr;
    Listener* listener = nullptr;
    Animator* anim = nullptr;
};

TEST_F(AnimatorTest, NormalisedTimeGrowsPastOneAndTheClipHoldsItsLastFrame) {
    anim->Play("Once");
    Frames(16);  // 0.25 s
    // 16 frames of 1/64 s are 0.25 s, half of the 0.5 s clip.
    EXPECT_FLOAT_EQ(anim->normalizedTime(), 0.5f);
    EXPECT_TRUE(anim->IsPlaying("Once"));
    EXPECT_FLOAT_EQ(childPos().x, 0.5f);
    Frames(32);  // 0.75 s
    EXPECT_EQ(anim->currentStateName(), "Once");
    // 48 frames are 0.75 s, and 0.75 / 0.5 = 1.5. The state is still current, but IsPlaying turns
    // false once the clip has run out.
    EXPECT_FLOAT_EQ(anim->normalizedTime(), 1.5f);
    EXPECT_FALSE(anim->IsPlaying("Once"));
    EXPECT_EQ(childPos(), Vec3(1, 2, 0));
}

TEST_F(AnimatorTest, LoopingClipWrapsWhileItsNormalisedTimeKeepsGrowing) {
    EXPECT_EQ(anim->currentStateName(), "Idle");  // the default, played as the object was active
    Frames(80);                                   // 1.25 s
    EXPECT_FLOAT_EQ(anim->normalizedTime(), 1.25f);
    EXPECT_FLOAT_EQ(childPos().x, 0.25f);
    // IsPlaying goes by normalised time, so even a looping clip stops counting as playing after
    // its first cycle.
    EXPECT_FALSE(anim->IsPlaying("Idle"));
}

TEST_F(AnimatorTest, NextStateTakesOverWithTheTimeLeft) {
    anim->Play("Chain");
    // 31 frames are just under 0.484 s, still short of Chain's 0.5 s.
    Frames(31);
    EXPECT_EQ(anim->currentStateName(), "Chain");
    Frames(9);  // 0.625 s in all: 0.125 s into Idle
    EXPECT_EQ(anim->currentStateName(), "Idle");
    EXPECT_FLOAT_EQ(anim->normalizedTime(), 0.125f);
    EXPECT_FLOAT_EQ(childPos().x, 0.125f);
}

TEST_F(AnimatorTest, EventsArriveOnTheFrameTheirTimeIsReached) {
    anim->Play("Once");
    const double start = runner.runtime().time();
    Frames(40);
    ASSERT_EQ(listener->heard.size(), 3u);
    struct Want {
        const char* argument;
        double at;  // seconds after Play
    } want[] = {{"start", kStep}, {"middle", 0.25}, {"end", 0.5}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(listener->heard[i].message, "Hit");
        EXPECT_EQ(listener->heard[i].argument, want[i].argument);
        EXPECT_DOUBLE_EQ(listener->heard[i].time - start, want[i].at) << want[i].argument;
    }
}

TEST_F(AnimatorTest, LoopingClipSendsItsEventsEveryCycle) {
    listener->heard.clear();
    // 192 frames are 3 s, so the event at 0.25 s in a 1 s loop comes at 0.25, 1.25 and 2.25.
    Frames(64 * 3);
    ASSERT_EQ(listener->heard.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(listener->heard[i].argument, "idle");
        EXPECT_DOUBLE_EQ(listener->heard[i].time, 0.25 + static_cast<double>(i));
    }
}

TEST_F(AnimatorTest, AHandlerThatPlaysAnotherStateEndsTheOldStatesEvents) {
    // "start" switches to Idle on the first frame, long before "middle" is due at 0.25 s.
    listener->onHit = [this](const std::string&) { anim->Play("Idle"); };
    anim->Play("Once");
    Frames(40);
    // At least one, because Idle's own Tick is heard as well within these 40 frames.
    ASSERT_GE(listener->heard.size(), 1u);
    EXPECT_EQ(listener->heard[0].argument, "start");
    for (auto& h : listener->heard) EXPECT_NE(h.argument, "middle");
    EXPECT_EQ(anim->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, TracksReachPositionAlphaActiveAndSprite) {
    // A z that no track writes, so a position track that reset it would show.
    child->transform().SetLocalPosition({0, 0, 7});
    anim->Play("Once");
    Frames(8);  // 0.125 s
    // 0.125 s of a 0.5 s fade from 0 to 1 gives 0.25.
    EXPECT_FLOAT_EQ(renderer->color.a, 0.25f);
    EXPECT_EQ(childPos().z, 7);  // two-number positions keep z
    EXPECT_FALSE(grand->activeSelf());
    // Sprites and the active flag are not blended: the first key holds until the second one's
    // time, 0.25 s, is reached.
    EXPECT_EQ(renderer->sprite, Resources::Load<Sprite>("Art/a"));
    Frames(8);  // 0.25 s
    EXPECT_TRUE(grand->activeSelf());
    EXPECT_EQ(renderer->sprite, Resources::Load<Sprite>("Art/b"));
    EXPECT_FLOAT_EQ(renderer->color.a, 0.5f);
}

TEST_F(AnimatorTest, EasingShapesTheWayBetweenKeys) {
    anim->Play("Eased");
    Frames(32);                                                 // half way
    EXPECT_FLOAT_EQ(child->transform().localScale().x, 0.25f);  // ease in: t squared
    EXPECT_EQ(child->transform().localRotation(), 0);           // step holds the first key
    // 72 frames in all are 1.125 s, past the last key, where the stepped rotation has jumped to
    // 90.
    Frames(40);
    EXPECT_EQ(child->transform().localRotation(), 90);
}

TEST_F(AnimatorTest, ShowingTheObjectRestartsTheDefaultStateUnlessItKeepsItsState) {
    for (bool keep : {false, true}) {
        anim->keepStateOnDisable = keep;
        // Play starts the clip from 0 on each pass, so both reach 0.125 s, a normalised 0.25,
        // before the object is hidden.
        anim->Play("Once");
        Frames(8);
        obj->SetActive(false);
        Frames(8);  // hidden: nothing advances
        obj->SetActive(true);
        // Read without stepping a frame, so the restart must happen inside SetActive.
        EXPECT_EQ(anim->currentStateName(), keep ? "Once" : "Idle") << keep;
        EXPECT_FLOAT_EQ(anim->normalizedTime(), keep ? 0.25f : 0.0f) << keep;
    }
}

TEST_F(AnimatorTest, ADisabledAnimatorKeepsItsStateAndTime) {
    anim->Play("Once");
    Frames(8);
    anim->SetEnabled(false);
    // Had time gone on, these 16 frames would have brought the normalised time to 0.75.
    Frames(16);
    EXPECT_EQ(anim->currentStateName(), "Once");
    EXPECT_FLOAT_EQ(anim->normalizedTime(), 0.25f);
}

TEST_F(AnimatorTest, AnUnknownStateChangesNothing) {
    // Starts capturing before the calls, so that the one line naming the unknown state is counted.
    testfiles::LogCapture log;
    anim->Play("Once");
    anim->Play("Nope");
    EXPECT_EQ(anim->currentStateName(), "Once");
    EXPECT_EQ(log.Count("Nope"), 1u);
}

TEST_F(AnimatorTest, TheDumpNamesEachAnimatorsState) {
    anim->Play("Once");
    // No frame is stepped after Play, so the dump must show the new state at once.
    auto dump = nlohmann::json::parse(runner.DumpJson());
    EXPECT_EQ(dump["animators"]["Obj"], "Once");
}

}  // namespace
}  // namespace engine
