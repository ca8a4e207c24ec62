// Behaviour code that throws: a component's Start, Update or message handler and a UI listener are
// logged as exceptions naming type, message, object and component, and the frame goes on.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/testing/BareRunner.h"
#include "engine/ui/Button.h"
#include "tests/support/LogRecorder.h"

namespace {

using engine::LogType;

// Lets components, message handlers, click listeners and main-thread calls throw, and checks that
// each failure becomes a logged exception while the work around it still runs. Thrower fails in
// the phase a test arms, and Counter, on an object created later, shows that the frame went past
// it. The fixture's LogRecorder collects the log, from which Exceptions() picks the lines to
// compare.
struct Failure : std::logic_error {
    using std::logic_error::logic_error;
};

// Throws from the phase it is told to; counts the Updates that got through.
class Thrower : public engine::Component {
  public:
    bool throwInStart = false, throwInUpdate = false;
    int updates = 0;
    void Start() override {
        if (throwInStart) throw Failure("start failed");
    }
    void Update() override {
        // Counted before the throw, so a failing Update still adds one.
        ++updates;
        if (throwInUpdate) throw std::runtime_error("update failed");
    }
};

class Counter : public engine::Component {
  public:
    int updates = 0;
    void Update() override { ++updates; }
};

struct ExceptionGuardTest : ::testing::Test {
    engine::testing::BareRunner runner;
    testsupport::LogRecorder log;
    void SetUp() override { runner.EmptyScene(); }

    // Builds a new list on each call, in the order logged, leaving out lines of other types.
    std::vector<std::string> Exceptions() const {
        std::vector<std::string> out;
        for (auto& l : log.lines)
            if (l.type == LogType::Exception) out.push_back(l.text);
        return out;
    }
};

TEST_F(ExceptionGuardTest, ComponentPhasesAndHandlersThatThrowAreLoggedAndTheFrameGoesOn) {
    struct Case {
        const char* name;
        std::function<void(Thrower&)> arm;
        std::string expected;
    } cases[] = {
        {"start", [](Thrower& t) { t.throwInStart = true; },
         "(anonymous namespace)::Failure: start failed (object \"Root/Child\", component "
         "(anonymous namespace)::Thrower, in Start)"},
        {"update", [](Thrower& t) { t.throwInUpdate = true; },
         "std::runtime_error: update failed (object \"Root/Child\", component "
         "(anonymous namespace)::Thrower, in Update)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the previous case's lines, so that front() below belongs to this case.
        log.Clear();
        runner.EmptyScene(c.name);
        auto* root = engine::SceneObject::Create("Root");
        auto* thrower = engine::SceneObject::Create("Child", root)->AddComponent<Thrower>();
        auto* after = engine::SceneObject::Create("After")->AddComponent<Counter>();
        // Armed before the first Step, because Start runs inside a frame and not in AddComponent.
        c.arm(*thrower);
        runner.Step(3);
        EXPECT_EQ(after->updates, 3) << "the components after the thrower still run";
        EXPECT_EQ(thrower->updates, 3) << "a failed Start still counts as started";
        // The number of lines is left open: the update case throws in all three frames, and only
        // the first line is compared.
        ASSERT_FALSE(Exceptions().empty());
        EXPECT_EQ(Exceptions().front(), c.expected);
    }
    // A named message handler that throws something that is not a std::exception.
    runner.EmptyScene("handler");
    auto* object = engine::SceneObject::Create("Host");
    // An int carries no what() text, so the expected line has the type name alone, with no colon
    // and message after it.
    object->AddComponent<Thrower>()->OnMessage("OnAnswer", [](const std::string&) { throw 42; });
    log.Clear();
    // The handler runs inside SendMessage, so its exception is in the log without a Step. The
    // result says that a handler was found, not that it succeeded.
    EXPECT_TRUE(engine::SendMessage("Host", "OnAnswer", "x")) << "the handler was found";
    ASSERT_EQ(Exceptions().size(), 1u);
    EXPECT_EQ(Exceptions()[0],
              "int (object \"Host\", component (anonymous namespace)::Thrower, in OnAnswer)");
}

TEST_F(ExceptionGuardTest, AThrowingClickListenerIsLoggedAndTheOtherListenersStillRun) {
    auto* button = engine::SceneObject::Create("Ok")->AddComponent<engine::Button>();
    int clicks = 0;
    // Added ahead of the counting listener, so a throw that ended the loop would leave clicks at
    // 0.
    button->onClick.AddListener([] { throw std::invalid_argument("bad press"); });
    button->onClick.AddListener([&] { ++clicks; });
    button->Press();
    // The second press shows that a listener stays registered after throwing: two presses give two
    // exceptions and two clicks.
    button->Press();
    EXPECT_EQ(clicks, 2);
    const auto exceptions = Exceptions();
    ASSERT_EQ(exceptions.size(), 2u);
    EXPECT_EQ(exceptions[0],
              "std::invalid_argument: bad press (object \"Ok\", component engine::Button, in "
              "onClick)");
    runner.Step(2);  // the run goes on
    // Press() runs no frame of its own, so just the two steps are counted.
    EXPECT_EQ(runner.runtime().frameCount(), 2u);
}

TEST_F(ExceptionGuardTest, AThrowingMainThreadPostOrTimedCallIsLoggedAndTheOthersStillRun) {
    int ran = 0;
    engine::MainThread::Post([] { throw std::runtime_error("late answer"); });
    engine::MainThread::Post([&] { ++ran; });
    // Both timers share a due time, and the throwing one comes first, so the other must survive
    // its failure.
    engine::MainThread::After(0.01, [] { throw std::out_of_range("timer"); });
    engine::MainThread::After(0.01, [&] { ++ran; });
    runner.Step(3);
    EXPECT_EQ(ran, 2);
    // These calls belong to no object or component, so the text names the kind of call instead.
    // The post is logged first because posts run ahead of timers in a frame.
    EXPECT_EQ(Exceptions(),
              (std::vector<std::string>{"std::runtime_error: late answer (in a main-thread post)",
                                        "std::out_of_range: timer (in a timed call)"}));
}

}  // namespace
