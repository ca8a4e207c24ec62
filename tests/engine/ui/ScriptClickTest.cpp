// The script runner's click on UI controls: refused when not interactable or covered, otherwise the
// same as a real press; and what the state dump shows of the UI.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/script/ScriptRunner.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using engine::testing::UiTest;

namespace {

// The button is 300 x 160 canvas units at the canvas centre, so it covers 150 x 80 pixels around
// screen point (270, 480). Its path is "Canvas/Play" because the fixture's root object is named
// Canvas.
struct ScriptClickTest : UiTest {
    int clicks = 0;
    Button* button = nullptr;
    void SetUp() override {
        UiTest::SetUp();
        button = MakeButton("Play", root, {0, 0}, {300, 160}, &clicks, "PLAY");
    }
};

TEST_F(ScriptClickTest, ClickRunsTheListenersOnce) {
    EXPECT_EQ(runner.Click("Canvas/Play"), ClickResult::Clicked);
    EXPECT_EQ(clicks, 1);
}

// `setUp` is a plain function pointer, so a case's lambda can capture nothing and reaches the
// scene through `t` or static helpers. `path` needs a value only where the set-up moves the button
// to another parent.
struct RefusalCase {
    const char* name;
    void (*setUp)(ScriptClickTest& t);
    ClickResult expected;
    const char* path = "Canvas/Play";
};

// Adds the parameter to the existing fixture, so each case starts with a fresh button and a count
// of 0. The empty TestBody makes this struct a concrete class; the class that TEST_P derives from
// it overrides the body again.
struct ScriptClickRefusal : ScriptClickTest, ::testing::WithParamInterface<RefusalCase> {
    void TestBody() override {}
};

TEST_P(ScriptClickRefusal, RefusesWithoutClicking) {
    GetParam().setUp(*this);
    EXPECT_EQ(runner.Click(GetParam().path), GetParam().expected);
    EXPECT_EQ(clicks, 0);
}

const RefusalCase kRefusals[] = {
    {"NotInteractable", [](ScriptClickTest& t) { t.button->SetInteractable(false); },
     ClickResult::NotInteractable},
    {"GroupNotInteractable",
     [](ScriptClickTest& t) {
         // The group sits on the button's parent while the button's own flag stays as it was, so
         // the refusal must come from looking up the hierarchy.
         t.root->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
     },
     ClickResult::NotInteractable},
    {"CoveredByALaterPanel",
     [](ScriptClickTest& t) {
         // Created after the button under the same parent, and as large as the 1080 x 1920 canvas,
         // so the button's centre lies beneath it.
         UiTest::Box("Panel", t.root, {0, 0}, {1080, 1920})->gameObject()->AddComponent<Image>();
     },
     ClickResult::Blocked},
    {"CoveredByAHigherCanvas",
     [](ScriptClickTest&) {
         // A second root canvas rather than a child of the first: here the sorting order, not the
         // place among siblings, puts the image over the button.
         RectTransform* r = RectTransform::CreateObject("Blocker");
         r->gameObject()->AddComponent<Canvas>()->sortingOrder = 1;
         UiTest::Box("Image", r, {0, 0}, {200, 200})->gameObject()->AddComponent<Image>();
     },
     ClickResult::Blocked},
    {"ScrolledOutOfItsMask",
     [](ScriptClickTest& t) {
         // The view spans y 500 to 700. The button's centre goes to 600 + 300 = 900, which is
         // outside the view but still below the screen's top edge at 960, so the mask is the
         // reason for the refusal. The position is set after SetParent because it counts from the
         // new parent.
         RectTransform* view = UiTest::Box("View", t.root, {0, 600}, {400, 200});
         view->gameObject()->AddComponent<Mask>();
         t.button->gameObject()->SetParent(view->gameObject());
         RectTransform::Of(t.button->gameObject())->anchoredPosition = {0, 300};  // above the view
     },
     ClickResult::Blocked, "Canvas/View/Play"},
    {"OffTheScreen",
     [](ScriptClickTest& t) {
         // The canvas ends 960 above its centre; a 160-tall button at 1200 spans 1120 to 1280 and
         // lies wholly outside.
         RectTransform::Of(t.button->gameObject())->anchoredPosition = {0, 1200};
     },
     ClickResult::Blocked},
};

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ScriptClickRefusal, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<RefusalCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(ScriptClickTest, ALabelOnTheButtonDoesNotBlockIt) {
    // The label fills the button and is its child. As a raycast target it is hit in front of the
    // button, and the click must still count for the parent.
    button->gameObject()->GetComponentInChildren<Text>()->raycastTarget = true;
    EXPECT_EQ(runner.Click("Canvas/Play"), ClickResult::Clicked);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScriptClickTest, TogglesAndInputsClickLikeAPress) {
    // The three controls stand apart, at y 500, 0 and -500, so none covers another and a refusal
    // could only come from the control itself.
    RectTransform* tr = Box("Sound", root, {0, 500}, {200, 200});
    tr->gameObject()->AddComponent<Image>();
    auto* toggle = tr->gameObject()->AddComponent<Toggle>();
    EXPECT_EQ(runner.Click("Canvas/Sound"), ClickResult::Clicked);
    EXPECT_TRUE(toggle->isOn());

    RectTransform* ir = Box("Stage", root, {0, -500}, {400, 100});
    ir->gameObject()->AddComponent<Image>();
    auto* input = ir->gameObject()->AddComponent<InputField>();
    EXPECT_EQ(runner.Click("Canvas/Stage"), ClickResult::Clicked);
    EXPECT_TRUE(input->isFocused());
    runner.runtime().input().FeedText("12");
    runner.Step();
    EXPECT_EQ(input->text(), "12");
}

TEST_F(ScriptClickTest, ScriptPlaysTheUiAsAPersonWould) {
    RectTransform* ir = Box("Stage", root, {0, -500}, {400, 100});
    ir->gameObject()->AddComponent<Image>();
    auto* input = ir->gameObject()->AddComponent<InputField>();
    input->SetContentType(InputField::ContentType::IntegerNumber);
    std::string submitted;
    input->onSubmit.AddListener([&](const std::string& t) { submitted = t; });
    // The order of the commands matters: the click gives the field the focus that `text` and `key`
    // rely on. The integer content type drops the x, so "4x2" is kept and submitted as "42".
    ScriptRunner script;
    std::string error;
    ASSERT_TRUE(
        script.Parse("click Canvas/Stage\n"
                     "text 4x2\n"
                     "key Enter\n"
                     "click Canvas/Play\n"
                     "expect inputs.Canvas/Stage 42\n"
                     "expect buttons.Canvas/Play.label PLAY\n"
                     "expect shown Canvas/Play/Text\n",
                     error))
        << error;
    EXPECT_TRUE(script.Run(
        runner.runtime(), [&] { return runner.runtime().Step(); }, error))
        << error;
    EXPECT_EQ(submitted, "42");
    EXPECT_EQ(clicks, 1);
    button->SetInteractable(false);
    ASSERT_TRUE(script.Parse("click Canvas/Play\n", error));
    // Parsing again replaces the commands, so this run holds only the refused click. A refusal
    // must fail the whole run and give its reason in `error`.
    EXPECT_FALSE(script.Run(
        runner.runtime(), [&] { return runner.runtime().Step(); }, error));
    EXPECT_NE(error.find("not interactable"), std::string::npos) << error;
}

TEST_F(ScriptClickTest, DumpShowsObjectsTextsAndButtons) {
    RectTransform* hidden = Box("Hidden", root, {0, 0}, {10, 10});
    hidden->gameObject()->AddComponent<Text>()->text = "secret";
    hidden->gameObject()->SetActive(false);
    button->SetInteractable(false);
    auto dump = nlohmann::json::parse(runner.DumpJson());
    const auto& shown = dump["shown"];
    auto has = [&](const char* p) {
        return std::find(shown.begin(), shown.end(), p) != shown.end();
    };
    EXPECT_TRUE(has("Canvas"));
    EXPECT_TRUE(has("Canvas/Play/Text"));
    EXPECT_FALSE(has("Canvas/Hidden"));
    EXPECT_EQ(dump["texts"]["Canvas/Play/Text"], "PLAY");
    // Asked with `contains` because operator[] on a non-const json object would add the missing
    // key as null.
    EXPECT_FALSE(dump["texts"].contains("Canvas/Hidden"));
    EXPECT_EQ(dump["buttons"]["Canvas/Play"]["label"], "PLAY");
    EXPECT_EQ(dump["buttons"]["Canvas/Play"]["interactable"], false);
    const auto& centre = dump["buttons"]["Canvas/Play"]["screenCentre"];
    ASSERT_EQ(centre.size(), 2u);
    const RectTransform* play = button->gameObject()->GetComponent<RectTransform>();
    // The centre is given in screen pixels. Testing it against the button's rectangle avoids
    // fixing exact numbers, yet would catch canvas units or a wrong y direction.
    EXPECT_TRUE(play->ContainsScreenPoint({centre[0].get<float>(), centre[1].get<float>()}));
}

}  // namespace
