// Frame order, component lifecycle, Ref handles, scene changes and main-thread calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/BareRunner.h"
#include "engine/testing/SilentBackend.h"

using namespace engine;
using engine::testing::BareRunner;

namespace {

// Steps a bare runtime frame by frame and compares the order of the recorded calls with the
// expected one. Components, hooks, timers and the draw callback report through Record, which
// appends to the vector that g_events points at. The fixture points it at its own vector before
// each test and takes it away afterwards. Many tests clear the events after their set-up, so that
// a comparison covers only the steps that follow. The runtime state test at the end works without
// the fixture and logs from destructors.
std::vector<std::string>* g_events = nullptr;
void Record(const std::string& e) {
    // With no vector set the event is dropped, so a component that is torn down after TearDown can
    // still call this.
    if (g_events) g_events->push_back(e);
}

class Recorder : public Component {
  public:
    explicit Recorder(std::string tag) : _tag(std::move(tag)) {}
    void Start() override { Record(_tag + ".Start"); }
    void Update() override { Record(_tag + ".Update"); }
    void OnEnable() override { Record(_tag + ".OnEnable"); }
    void OnDisable() override { Record(_tag + ".OnDisable"); }
    void OnDestroy() override { Record(_tag + ".OnDestroy"); }

  private:
    std::string _tag;
};

class SequenceOwner : public Component {
  public:
    void Start() override { StartSequence(Body()); }
    // Never ends by itself: it records once when started and once in each later frame until it is
    // stopped.
    Sequence Body() {
        for (;;) {
            Record("sequence");
            co_await NextFrame();
        }
    }
};

struct FrameTest : ::testing::Test {
    // Declared before the runner, so it is destroyed after it.
    std::vector<std::string> events;
    BareRunner runner;
    void SetUp() override {
        g_events = &events;
        runner.EmptyScene();
    }
    void TearDown() override { g_events = nullptr; }
};

TEST_F(FrameTest, PhasesRunInTheDocumentedOrder) {
    Runtime& rt = runner.runtime();
    // A hook on the Posts phase comes after the posted calls and due timers of that phase, hence
    // "post", "timer", "posts-hook" below.
    rt.AddHook(FramePhase::Posts, [] { Record("posts-hook"); });
    rt.AddHook(FramePhase::UiEvents, [] { Record("ui"); });
    rt.AddHook(FramePhase::Animation, [] { Record("animators"); });
    rt.AddHook(FramePhase::Late, [] { Record("late"); });
    rt.AddHook(FramePhase::EndOfFrame, [] { Record("end"); });
    auto* o = SceneObject::Create("A");
    o->AddComponent<Recorder>("A");
    o->AddComponent<SequenceOwner>();
    rt.Post([] { Record("post"); });
    // A zero delay still waits for the next step. Run at once, its event would be wiped by the
    // clear below and be missing from the list.
    rt.After(0, [] { Record("timer"); });
    // Adding the Recorder to an active object has already called OnEnable, which is not part of
    // the frame being checked.
    events.clear();
    runner.Step();
    // Start of a new component comes before every Update; its sequence starts inside Start, then
    // runs again in the sequence phase of the following frames only.
    std::vector<std::string> first = {"post",     "timer",    "posts-hook", "ui",   "A.Start",
                                      "sequence", "A.Update", "animators",  "late", "end"};
    EXPECT_EQ(events, first);
    events.clear();
    runner.Step();
    // The post and the timer ran once and are gone, while hooks stay registered. Start is not
    // called again, and the sequence now comes after Update.
    std::vector<std::string> second = {"posts-hook", "ui",   "A.Update", "sequence",
                                       "animators",  "late", "end"};
    EXPECT_EQ(events, second);
}

TEST_F(FrameTest, ObjectsCreatedDuringUpdateStartNextFrame) {
    struct Spawner : Component {
        void Update() override {
            // The flag limits this to one child. Without it the second step would add another, and
            // its OnEnable would spoil the second comparison.
            if (!spawned) SceneObject::Create("child")->AddComponent<Recorder>("B");
            spawned = true;
        }
        bool spawned = false;
    };
    SceneObject::Create("spawner")->AddComponent<Spawner>();
    runner.Step();
    // OnEnable comes at once from AddComponent, while Start and Update wait for the next frame.
    EXPECT_EQ(events, (std::vector<std::string>{"B.OnEnable"}));
    events.clear();
    runner.Step();
    EXPECT_EQ(events, (std::vector<std::string>{"B.Start", "B.Update"}));
}

TEST_F(FrameTest, DeactivationNotifiesAndSkipsUpdates) {
    auto* parent = SceneObject::Create("P");
    auto* child = SceneObject::Create("C", parent);
    child->AddComponent<Recorder>("C");
    runner.Step();
    events.clear();
    // Only the parent is switched, yet the child's component is told and the child no longer
    // counts as active in the hierarchy.
    parent->SetActive(false);
    runner.Step();
    EXPECT_EQ(events, (std::vector<std::string>{"C.OnDisable"}));
    EXPECT_FALSE(child->activeInHierarchy());
    events.clear();
    parent->SetActive(true);
    runner.Step();
    // There is no second "C.Start": Start belongs to the first activation, while OnEnable comes
    // with each return.
    EXPECT_EQ(events, (std::vector<std::string>{"C.OnEnable", "C.Update"}));
}

TEST_F(FrameTest, RefGoesEmptyOnlyOnceTheFrameEnds) {
    auto* o = SceneObject::Create("doomed");
    auto* rec = o->AddComponent<Recorder>("D");
    Ref<SceneObject> ref(o);
    Ref<Recorder> compRef(rec);
    Ref<SceneObject> child(SceneObject::Create("kid", o));
    runner.Step();
    // Destroy only marks the object. Refs still reach it, and destroyPending tells that it is on
    // its way out, until the next step ends.
    Destroy(o);
    EXPECT_TRUE(ref) << "still there until the end of the frame";
    EXPECT_TRUE(ref->destroyPending());
    runner.Step();
    // The Refs to the object, its component and its child go empty together. The raw pointers o
    // and rec must not be used from here on.
    EXPECT_FALSE(ref);
    EXPECT_FALSE(compRef);
    EXPECT_FALSE(child);
    EXPECT_EQ(std::count(events.begin(), events.end(), "D.OnDestroy"), 1);
    EXPECT_EQ(runner.world().FindRoot("doomed"), nullptr);
}

TEST_F(FrameTest, DestroyingOneComponentKeepsItsObject) {
    auto* o = SceneObject::Create("keep");
    auto* rec = o->AddComponent<Recorder>("R");
    Ref<Recorder> ref(rec);
    runner.Step();
    Destroy(rec);
    runner.Step();
    EXPECT_FALSE(ref);
    EXPECT_NE(runner.world().FindRoot("keep"), nullptr);
    // The object outlives its component, so o may still be used here, unlike rec.
    EXPECT_EQ(o->components().size(), 0u);
}

TEST_F(FrameTest, SceneChangeKeepsKeepAliveObjectsAndDropsTheRest) {
    Runtime& rt = runner.runtime();
    // A scene is registered with a name, an index and a function that builds it. The test later
    // loads one by name and the other by index.
    rt.world().Register("First", 0, [] {
        SceneObject::Create("Music")->AddComponent<Recorder>("music");
        SceneObject::Create("Board")->AddComponent<Recorder>("board");
    });
    rt.world().Register("Second", 1,
                        [] { SceneObject::Create("Menu")->AddComponent<Recorder>("menu"); });
    ASSERT_TRUE(runner.LoadScene("First"));
    // This must come before the next load, since it is what separates Music from Board when the
    // scene changes.
    Scenes::KeepAlive(Scenes::Find("Music"));
    Ref<SceneObject> music(Scenes::Find("Music")), board(Scenes::Find("Board"));
    runner.Step();
    // True means that the request was accepted, not that the scene has changed.
    ASSERT_TRUE(Scenes::Load(1));
    EXPECT_EQ(Scenes::ActiveName(), "First") << "a load waits for the end of the frame";
    events.clear();
    runner.Step();
    EXPECT_EQ(Scenes::ActiveName(), "Second");
    EXPECT_TRUE(music);
    EXPECT_FALSE(board);
    EXPECT_NE(Scenes::Find("Menu"), nullptr);
    EXPECT_NE(std::find(events.begin(), events.end(), "board.OnDestroy"), events.end());
    EXPECT_EQ(std::find(events.begin(), events.end(), "menu.Start"), events.end())
        << "starts next frame";
    events.clear();
    runner.Step();
    EXPECT_NE(std::find(events.begin(), events.end(), "menu.Start"), events.end());
    // An unknown name is refused at the call itself.
    EXPECT_FALSE(Scenes::Load("Nowhere"));
}

TEST_F(FrameTest, ANewSceneIsFirstDrawnAfterItsComponentsStarted) {
    // Drawn in the frame that built it, a scene would show its layout's defaults (a menu's panel
    // open, a label not filled in) for one frame; screenshots asked for meanwhile wait with it.
    Runtime& rt = runner.runtime();
    // This local backend is destroyed before the fixture's runner, so it has to be detached with
    // SetBackend(nullptr) before the test returns.
    engine::testing::SilentBackend backend;
    backend.onDraw = [](Runtime&) { Record("Draw"); };
    rt.SetBackend(&backend);
    rt.world().Register("Menu", 0,
                        [] { SceneObject::Create("Menu")->AddComponent<Recorder>("menu"); });
    runner.EmptyScene("Preload");
    runner.Step();
    ASSERT_TRUE(Scenes::Load("Menu"));
    bool shot = false;
    rt.RequestScreenshot(runner.dataDir() + "/shot.png", [&](bool) { shot = true; });
    events.clear();
    // The first step ends with the scene change; the second one starts the new components and then
    // draws them.
    runner.Step(2);
    rt.SetBackend(nullptr);
    const auto start = std::find(events.begin(), events.end(), "menu.Start");
    const auto draw = std::find(events.begin(), events.end(), "Draw");
    ASSERT_NE(start, events.end());
    // Both events must be found before they are compared: a missing "Draw" would give end(), and
    // any start position would count as earlier than that.
    ASSERT_NE(draw, events.end());
    EXPECT_LT(start, draw);
    EXPECT_TRUE(shot);
}

TEST_F(FrameTest, MessagesReachHandlersOfTheNamedObject) {
    struct Listener : Component {
        Listener() {
            // Registered in the constructor, so the handler works as soon as the component is
            // added. The test sends its messages without stepping a frame.
            OnMessage("OnResponseCallback", [this](const std::string& arg) { got = arg; });
        }
        std::string got;
    };
    auto* l = SceneObject::Create("Handler")->AddComponent<Listener>();
    // The handler runs inside the call, so its result can be read on the next line. The return
    // value is false when either the object or the handler name is unknown.
    EXPECT_TRUE(SendMessage("Handler", "OnResponseCallback", "{\"a\":1}"));
    EXPECT_EQ(l->got, "{\"a\":1}");
    EXPECT_FALSE(SendMessage("Handler", "Unknown"));
    EXPECT_FALSE(SendMessage("Nobody", "OnResponseCallback"));
}

TEST_F(FrameTest, FindWalksChildPaths) {
    auto* root = SceneObject::Create("Car");
    auto* r = SceneObject::Create("root", root);
    auto* fx = SceneObject::Create("Fx", r);
    // Find takes a path below the object and leaves out the object's own name, and an empty path
    // gives the object itself. FindPath and Path include the root's name.
    EXPECT_EQ(root->Find("root/Fx"), fx);
    EXPECT_EQ(root->Find(""), root);
    EXPECT_EQ(root->Find("root/Nope"), nullptr);
    EXPECT_EQ(Scenes::FindPath("Car/root/Fx"), fx);
    EXPECT_EQ(fx->Path(), "Car/root/Fx");
}

TEST_F(FrameTest, DelayedCallsRunOnTheMainThreadInDueOrder) {
    Runtime& rt = runner.runtime();
    std::vector<std::string> order;
    const auto mainId = std::this_thread::get_id();
    // The first and third calls share a due time, so they must run in the order they were added.
    // The second is added later but is due sooner.
    rt.After(0.1, [&] { order.push_back("a@0.1"); });
    rt.After(0.05, [&] { order.push_back("b@0.05"); });
    rt.After(0.1, [&] { order.push_back("c@0.1"); });
    std::thread worker([&] {
        // The worker only queues the call. The closure runs in Step on the main thread, so the
        // order vector is touched by one thread.
        rt.Post([&] {
            EXPECT_EQ(std::this_thread::get_id(), mainId);
            order.push_back("posted");
        });
    });
    // Joining first makes sure that the call is queued before the frame that should run it.
    worker.join();
    runner.Step();
    EXPECT_EQ(order, (std::vector<std::string>{"posted"}));
    // One frame of 1/60 s plus 0.06 s is past 0.05 but short of 0.1. The further 0.05 s below
    // brings the total past 0.1, so both remaining calls become due.
    runner.StepSeconds(0.06);
    EXPECT_EQ(order, (std::vector<std::string>{"posted", "b@0.05"}));
    runner.StepSeconds(0.05);
    EXPECT_EQ(order, (std::vector<std::string>{"posted", "b@0.05", "a@0.1", "c@0.1"}));
}

TEST_F(FrameTest, RandomIsRepeatableForASeed) {
    auto draw = [&] {
        // Seeding inside the lambda restarts the generator, so both runs draw from the same point.
        runner.runtime().Seed(7);
        std::vector<int> v;
        for (int i = 0; i < 20; ++i) v.push_back(Random::Range(0, 3));
        return v;
    };
    auto a = draw(), b = draw();
    EXPECT_EQ(a, b);
    // The upper bound is exclusive: Range(0, 3) gives 0, 1 or 2.
    for (int x : a) EXPECT_TRUE(x >= 0 && x < 3);
    EXPECT_EQ(Random::Range(5, 5), 5) << "an empty range gives its minimum";
}

}  // namespace

namespace {
TEST_F(FrameTest, AComponentAddedHiddenStartsWhenShown) {
    auto* o = SceneObject::Create("hidden");
    o->SetActive(false);
    o->AddComponent<Recorder>("H");
    runner.Step(2);
    // Not even OnEnable is called while the object is hidden, so the whole lifecycle is put off
    // until it is shown.
    EXPECT_TRUE(events.empty());
    o->SetActive(true);
    runner.Step();
    EXPECT_EQ(events, (std::vector<std::string>{"H.OnEnable", "H.Start", "H.Update"}));
}
}  // namespace

namespace {
// The zero default shows whether a state was newly made or carried over.
struct Counter {
    int value = 0;
};
// Writes its name when destroyed, so the log keeps the order of teardown. The vector it points at
// must outlive the runtime.
struct Goodbye {
    std::vector<std::string>* log = nullptr;
    std::string name;
    ~Goodbye() {
        // Still inside its runtime: a facade used from a destructor reaches the same run.
        if (log) log->push_back(name + (Runtime::HasCurrent() ? " in a run" : " outside"));
    }
};
// RuntimeState finds its object by type, so a second state with the same behaviour needs a type of
// its own.
struct Later : Goodbye {};
}  // namespace

TEST(RuntimeState, EachRuntimeStartsCleanAndNestedRunsKeepTheirOwn) {
    // Declared outside the block because the destruction of the outer runner still writes to it.
    std::vector<std::string> log;
    {
        BareRunner outer;
        RuntimeState<Counter>().value = 5;
        {
            BareRunner inner;
            // While the inner runner lives, RuntimeState reads the inner run's state. The outer
            // value of 5 is back once the inner one is gone.
            EXPECT_EQ(RuntimeState<Counter>().value, 0);
            RuntimeState<Counter>().value = 7;
        }
        EXPECT_EQ(RuntimeState<Counter>().value, 5);
        outer.runtime().DropLocal<Counter>();
        // After the drop, the next use makes a new Counter, so the value is 0 and not 5.
        EXPECT_EQ(RuntimeState<Counter>().value, 0);
        // This state is made before Later. States are destroyed in reverse order of creation,
        // which puts "second" ahead of "first" in the log.
        RuntimeState<Goodbye>().log = &log;
        RuntimeState<Goodbye>().name = "first";
        RuntimeState<Later>().log = &log;
        RuntimeState<Later>().name = "second";
        // Work still waiting goes before the state it may use.
        auto pending = std::make_shared<Goodbye>();
        pending->log = &log;
        pending->name = "a pending timer";
        outer.runtime().After(100, [pending] {});
        // Leaves the timer's copy as the only owner. No frame is stepped, so the object is
        // destroyed when the runtime drops the waiting timer.
        pending.reset();
    }
    EXPECT_EQ(log, (std::vector<std::string>{"a pending timer in a run", "second in a run",
                                             "first in a run"}));
    BareRunner next;
    EXPECT_EQ(RuntimeState<Counter>().value, 0);
}
