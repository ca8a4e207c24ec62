// The test console: its builder's refusals, the screen it lays out, tabs shown from the finished
// descriptions, inputs read back, the log growing with its text and an action that throws.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "engine/resources/Font.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/tools/testconsole/ConsoleTestSupport.h"
#include "tools/testconsole/RectLayoutExtension.h"
#include "tools/testconsole/TabData.h"

using Tavrel::ApiTestEditor;
using Tavrel::RectLayoutExtension;
using namespace console_test;

namespace {

// Exercises the console without any of the real scenes: each test starts from an empty scene and
// describes tabs through the static builder. UpdateUI and a step turn the descriptions into
// controls, which the tests then read or click by name. Log creates the console when there is
// none, whereas UpdateUI and GetInputText leave it absent. Errors and exceptions go to the
// engine's log, which the recorder captures, and not to the console's own text. The last test
// needs no console and checks the anchor and offset helpers on a bare rectangle.
struct ApiTestEditorTest : ::testing::Test {
    engine::testing::BareRunner runner;
    testsupport::LogRecorder log;
    void SetUp() override { runner.EmptyScene(); }

    static void Nothing() {}
    // Two tabs of one parameter and two actions each, shown.
    void DescribeTwoTabs() {
        // Each description is closed with End before the next Begin, because a Begin while a tab
        // is still open is refused. The step after UpdateUI gives the toggle group its frame to
        // switch the first tab on.
        ApiTestEditor::Begin("first")
            .SetDataParam("name", "joy", "who")
            .SetDataAction("One", Nothing)
            .SetDataAction("Two", Nothing)
            .End();
        ApiTestEditor::Begin("second")
            .SetDataParam("count", "3", "how many")
            .SetDataAction("Three", [] { ApiTestEditor::Log("three ran"); })
            .SetDataAction("Four", Nothing)
            .End();
        ApiTestEditor::UpdateUI();
        runner.Step();
    }
};

TEST_F(ApiTestEditorTest, MisusedDescriptionsAreLoggedAndChangeNothing) {
    // The cases run in order on one console and their tabs stay in it. "tab id again" depends on
    // the "a" left by the first case, and the ids checked at the end are the sum of the whole
    // table, so moving or adding a case changes them.
    struct Case {
        const char* name;
        std::function<void()> misuse;
        std::string error;
    } cases[] = {
        {"param without a tab", [] { ApiTestEditor::Begin("a").End().SetDataParam("k", "v", "d"); },
         "[TestEditor][SetParam] tab data is null. need to begin."},
        {"action without a tab",
         [] { ApiTestEditor::Begin("b").End().SetDataAction("k", Nothing); },
         "[TestEditor][SetAction] tab data is null. need to begin."},
        {"begin twice", [] { ApiTestEditor::Begin("x").DataBegin("y").End(); },
         "[TestEditor][TabDataBegin][id: x] tab data to write is already began."},
        {"tab id again", [] { ApiTestEditor::Begin("a"); },
         "[TestEditor][TabDataBegin][id: a] tab data already exists."},
        {"empty tab id", [] { ApiTestEditor::Begin("").End(); },
         "[TabData][Creation][id: ] id is null."},
        {"key again",
         [] {
             ApiTestEditor::Begin("c").SetDataParam("k", "1", "").SetDataParam("k", "2", "").End();
         },
         "[TabData][SetParam][id: c] key is already exist."},
        {"empty key", [] { ApiTestEditor::Begin("d").SetDataAction("", Nothing).End(); },
         "[TabData][SetAction][id: d] key is null."},
        {"no callback", [] { ApiTestEditor::Begin("e").SetDataAction("k", nullptr).End(); },
         "[TabData][SetAction][id: e] action is null."},
        {"action key again",
         [] {
             ApiTestEditor::Begin("f")
                 .SetDataAction("k", Nothing)
                 .SetDataAction("k", Nothing)
                 .End();
         },
         "[TabData][SetAction][id: f] key is already exist."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing before each case makes the comparison exact: one misuse gives one error and
        // nothing more. The refused second "a" has no End, yet the next case reports just its own
        // error, which shows that a refused Begin leaves no tab open.
        log.Clear();
        c.misuse();
        EXPECT_EQ(log.Errors(), std::vector<std::string>{c.error});
    }
    // Parameters and actions of a tab without an id are refused for that reason first.
    ApiTestEditor::TabData nameless("");
    // Creating a tab with an empty id logs an error of its own, so the log is cleared after the
    // construction to leave the two refusals alone.
    log.Clear();
    nameless.AddParam("k", "v", "d").AddAction("k", Nothing);
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"[TabData][SetParam][id: ] id is null.",
                                                      "[TabData][SetAction][id: ] id is null."}));
    EXPECT_TRUE(nameless.GetParams().empty() && nameless.GetActions().empty());

    std::vector<std::string> ids;
    for (auto& tab : ApiTestEditor::Instance()->tabDatas()) ids.push_back(tab.Id());
    // The list keeps creation order. "y" is missing because its Begin was refused while "x" was
    // open, and the End that followed closed "x". The tab with the empty id is present even though
    // its creation logged an error.
    EXPECT_EQ(ids, (std::vector<std::string>{"a", "b", "x", "", "c", "d", "e", "f"}));
    // Index 4 is "c" in the list above, and index 7 further down is "f". In both, the second use
    // of the key was refused and the first entry kept its value.
    const auto& c = ApiTestEditor::Instance()->tabDatas()[4];
    ASSERT_EQ(c.GetParams().size(), 1u) << "the first of a repeated key stays";
    EXPECT_EQ(c.GetParams()[0].Param(), "1");
    EXPECT_EQ(ApiTestEditor::Instance()->tabDatas()[7].GetActions().size(), 1u);
}

TEST_F(ApiTestEditorTest, TheScreenIsLaidOutOnTheReferenceSize) {
    // Writing a line is what brings the console into being here; the text itself doesn't matter.
    ApiTestEditor::Log("");
    ApiTestEditor* console = ApiTestEditor::Instance();
    ASSERT_NE(console, nullptr);
    engine::SceneObject* canvas = console->gameObject();
    EXPECT_EQ(canvas->name(), "Canvas");
    auto* scaler = canvas->GetComponent<engine::CanvasScaler>();
    ASSERT_NE(scaler, nullptr);
    EXPECT_EQ(scaler->referenceResolution, (engine::Vec2{640, 960}));
    EXPECT_EQ(scaler->screenMatchMode, engine::CanvasScaler::ScreenMatchMode::Expand);
    EXPECT_EQ(scaler->referencePixelsPerUnit, 1);
    runner.Step();

    // Canvas 640 wide: the bare runner's 540 x 960 screen scales by 540 / 640.
    const float height = 960 * 640.0f / 540;
    // Expand takes the smaller ratio, 540 / 640 = 0.84375 against 960 / 960, so the canvas is 960
    // / 0.84375, about 1137.8 units high. From the top down, the tabs then start at 1037.8, the
    // inputs at 827.8 and the buttons at 617.8, while the output fills 0 to 607.8. A gap of 10
    // separates each neighbouring pair.
    struct Place {
        engine::ScrollRect* scroll;
        engine::Rect expected;  // in the canvas, y up from its bottom
    } places[] = {
        {console->tabScroll(), {0, height - 100, 640, 100}},
        {console->inputScroll(), {0, height - 310, 640, 200}},
        {console->buttonScroll(), {0, height - 520, 640, 200}},
        {console->outputScroll(), {0, 0, 640, height - 530}},
    };
    ASSERT_EQ(canvas->childCount(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        engine::ScrollRect* s = places[i].scroll;
        ASSERT_EQ(s->gameObject(), canvas->child(i)) << "drawn in creation order, the log last";
        EXPECT_EQ(s->gameObject()->name(), "ScrollView");
        auto* r = engine::RectTransform::Of(s->gameObject());
        const engine::Rect local = r->rect();
        const engine::Vec2 pivot = r->localPivotPosition();
        // The rectangle is relative to its own pivot and the pivot to the middle of the canvas.
        // Adding both, then half the width (320) and half the height, moves the origin to the
        // bottom left corner that the expected values use.
        const engine::Rect inCanvas{pivot.x + local.x + 320, pivot.y + local.y + height / 2,
                                    local.width, local.height};
        EXPECT_NEAR(inCanvas.x, places[i].expected.x, 0.01);
        EXPECT_NEAR(inCanvas.y, places[i].expected.y, 0.01);
        EXPECT_NEAR(inCanvas.width, places[i].expected.width, 0.01);
        EXPECT_NEAR(inCanvas.height, places[i].expected.height, 0.01);
        EXPECT_EQ(s->horizontal, i == 0);
        EXPECT_EQ(s->vertical, i != 0);
        ASSERT_TRUE(i == 0 ? s->horizontalScrollbar : s->verticalScrollbar);
    }
    EXPECT_NE(console->tabScroll()->content->gameObject()->GetComponent<engine::ToggleGroup>(),
              nullptr);
    engine::Text* text = console->outputText();
    EXPECT_EQ(text->fontSize, 30);
    EXPECT_EQ(text->font->filePath, "Arial.ttf");
    EXPECT_EQ(text->verticalOverflow, engine::Text::VerticalWrapMode::Overflow);

    // The cast makes a value that neither creation method handles. The child count afterwards
    // shows that the throw comes before an object is added to the canvas, so a bad kind leaves no
    // half-built view behind.
    const auto unknown = static_cast<ApiTestEditor::EScrollType>(2);
    EXPECT_THROW(console->CreateScrollRect(unknown), std::out_of_range);
    EXPECT_THROW(console->CreateScrollbar(unknown, console->tabScroll()), std::out_of_range);
    EXPECT_EQ(canvas->childCount(), 4u) << "nothing is built for an unknown kind";
}

TEST_F(ApiTestEditorTest, TabsShowTheirInputsAndButtons) {
    EXPECT_EQ(ApiTestEditor::GetInputText("name"), "") << "no console yet";
    ApiTestEditor::UpdateUI();
    EXPECT_EQ(ApiTestEditor::Instance(), nullptr) << "UpdateUI does not make a console";

    DescribeTwoTabs();
    ApiTestEditor* console = ApiTestEditor::Instance();
    EXPECT_EQ(ChildNames(console->tabScroll()), (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(console->tabScroll()->content->sizeDelta.x, 400);
    EXPECT_EQ(ChildNames(console->buttonScroll()), (std::vector<std::string>{"One", "Two"}))
        << "the group switches the first tab on";

    // The line is written just before the switch so that the empty log checked below can be put
    // down to the new tab being shown.
    ApiTestEditor::Log("left over");
    ASSERT_TRUE(OpenTab(runner, "second"));
    EXPECT_EQ(ChildNames(console->inputScroll()), std::vector<std::string>{"count"});
    EXPECT_EQ(ChildNames(console->buttonScroll()), (std::vector<std::string>{"Three", "Four"}));
    EXPECT_EQ(console->buttonScroll()->content->sizeDelta.y, 200);
    EXPECT_EQ(console->logText(), "") << "showing a tab clears the log";
    engine::SceneObject* row = ContentChild(console->inputScroll(), "count");
    auto* label = row->Find("Label")->GetComponent<engine::Text>();
    EXPECT_EQ(label->text, "count");
    auto* input = row->Find("InputField")->GetComponent<engine::InputField>();
    EXPECT_EQ(input->text(), "3");
    auto* placeholder = row->Find("InputField/PlaceHolder")->GetComponent<engine::Text>();
    EXPECT_EQ(placeholder->text, "how many");

    // The value comes from the live field and not from the described default: it is "3" until the
    // field is edited and "12" straight afterwards, with no step in between. A key of a tab that
    // isn't shown gives an empty string, the same as having no console.
    EXPECT_EQ(ApiTestEditor::GetInputText("count"), "3");
    input->SetText("12");
    EXPECT_EQ(ApiTestEditor::GetInputText("count"), "12");
    EXPECT_EQ(ApiTestEditor::GetInputText("name"), "") << "a key of the other tab";

    ASSERT_EQ(ClickAction(runner, "Three"), engine::ClickResult::Clicked);
    EXPECT_EQ(LogLines(), std::vector<std::string>{"three ran"});
}

TEST_F(ApiTestEditorTest, TheLogGrowsWithItsText) {
    ApiTestEditor::Log("a");
    ApiTestEditor* console = ApiTestEditor::Instance();
    // The first Log only creates the console, and its "a" is removed here. Each later Log puts a
    // line break before its text, which is why the expected text starts with one and why LogLines
    // drops an empty first line.
    console->ClearLog();
    ApiTestEditor::Log("a");
    ApiTestEditor::Log("b");
    EXPECT_EQ(console->logText(), "\na\nb");
    engine::RectTransform* content = console->outputScroll()->content.get();
    const float twoLines = content->sizeDelta.y;
    // The content height is the text's preferred height plus 10. It is checked again after the
    // long run of lines, so it has to follow each growth and not just the first.
    EXPECT_FLOAT_EQ(twoLines, console->outputText()->preferredHeight() + 10);
    // With the empty row at the start, the text grows from 3 rows to 43, about fourteen times as
    // many. That leaves room above the factor of 10 once the fixed 10 units are counted in.
    for (int i = 0; i < 40; ++i) ApiTestEditor::Log("line " + std::to_string(i));
    EXPECT_GT(content->sizeDelta.y, twoLines * 10) << "the content grows past the screen";
    EXPECT_FLOAT_EQ(content->sizeDelta.y, console->outputText()->preferredHeight() + 10);
}

TEST_F(ApiTestEditorTest, AThrowingActionIsLoggedOnceAndTheConsoleGoesOn) {
    ApiTestEditor::Begin("tab")
        .SetDataAction("Throw", [] { throw std::runtime_error("test exception please ignore"); })
        .SetDataAction("Fine", [] { ApiTestEditor::Log("still here"); })
        .End();
    ApiTestEditor::UpdateUI();
    runner.Step();
    ASSERT_EQ(ClickAction(runner, "Throw"), engine::ClickResult::Clicked);
    runner.Step(2);
    // A count of exactly one would also catch the same exception being reported by more than one
    // layer.
    EXPECT_EQ(log.Count(engine::LogType::Exception), 1);
    EXPECT_TRUE(log.HasContaining("std::runtime_error: test exception please ignore"));
    // The report names the object by its full path in the scene, so renaming any object between
    // the canvas and the button changes this text.
    EXPECT_TRUE(log.HasContaining(
        "(object \"Canvas/ScrollView/Viewport/Content/Throw\", component engine::Button, in "
        "onClick)"));
    ASSERT_EQ(ClickAction(runner, "Fine"), engine::ClickResult::Clicked);
    EXPECT_EQ(LogLines(), std::vector<std::string>{"still here"});
}

TEST(RectLayoutExtensionTest, EachSetterChangesOneCoordinate) {
    engine::testing::BareRunner runner;
    runner.EmptyScene();
    auto* r = engine::RectTransform::CreateObject("r");
    using X = RectLayoutExtension::EAnchorTypeX;
    using Y = RectLayoutExtension::EAnchorTypeY;
    const std::pair<X, engine::Vec2> xs[] = {
        {X::LEFT, {0, 0}}, {X::CENTER, {0.5f, 0.5f}}, {X::RIGHT, {1, 1}}, {X::STRETCH, {0, 1}}};
    const std::pair<Y, engine::Vec2> ys[] = {
        {Y::TOP, {1, 1}}, {Y::MIDDLE, {0.5f, 0.5f}}, {Y::BOTTOM, {0, 0}}, {Y::STRETCH, {0, 1}}};
    // These starting anchors match none of the spans in the tables, so a setter that did nothing
    // would fail its first comparison. The y value of 0.25 also reveals an x setter that touches
    // the other axis.
    r->anchorMin = {0.25f, 0.25f};
    r->anchorMax = {0.75f, 0.75f};
    for (auto [type, span] : xs) {
        RectLayoutExtension::SetAnchorTypeX(r, type);
        EXPECT_EQ((engine::Vec2{r->anchorMin.x, r->anchorMax.x}), span);
        EXPECT_EQ(r->anchorMin.y, 0.25f);
    }
    for (auto [type, span] : ys) {
        RectLayoutExtension::SetAnchorTypeY(r, type);
        EXPECT_EQ((engine::Vec2{r->anchorMin.y, r->anchorMax.y}), span);
        // The x loop ended with STRETCH, which left the x anchors at 0 and 1. The 0 here is that
        // leftover, so reordering the first table would change it.
        EXPECT_EQ(r->anchorMin.x, 0);
    }
    EXPECT_THROW(RectLayoutExtension::SetAnchorTypeX(r, static_cast<X>(7)), std::out_of_range);
    EXPECT_THROW(RectLayoutExtension::SetAnchorTypeY(r, static_cast<Y>(-1)), std::out_of_range);

    // Each setter returns the transform so that calls can be nested. The inner one runs first: the
    // right offset 5 is stored as -5, then the left offset 3 is stored unchanged.
    RectLayoutExtension::SetOffsetLeft(RectLayoutExtension::SetOffsetRight(r, 5), 3);
    EXPECT_EQ(r->offsetMax().x, -5) << "a positive right offset moves the edge in";
    EXPECT_EQ(r->offsetMin().x, 3);
    // The top offset hasn't been set yet, so its current value is remembered instead of assuming a
    // number. The last two checks do the reverse and expect the bottom to stay at 7 while the top
    // moves to -2.
    const float top = r->offsetMax().y;
    RectLayoutExtension::SetOffsetBottom(r, 7);
    EXPECT_EQ(r->offsetMin().y, 7);
    EXPECT_EQ(r->offsetMax().y, top) << "the other edge stays";
    RectLayoutExtension::SetOffsetTop(r, 2);
    EXPECT_EQ(r->offsetMax().y, -2);
    EXPECT_EQ(r->offsetMin().y, 7);
}

}  // namespace
