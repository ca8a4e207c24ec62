// UI components read from prefab documents: fields, references between objects of the copy, and
// errors that name the file and the place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefab/Prefab.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using engine::testing::UiTest;

namespace {

// Parses prefab text, makes a live copy of it under the canvas and checks that fields, object
// references and error messages come out right. The panel below holds a control of several kinds,
// and its references are object paths counted from the panel itself, so the copy must link to its
// own children. Mistakes surface in two ways: an unknown field makes the parse fail, while a bad
// value or a dead reference is logged as the copy is built. The fixture collects those logged
// errors for the tests to read.
const char* kPanel = R"({
  "name": "Panel",
  "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [48, 48], "offsetMax": [-48, -48] },
  "components": [
    { "type": "Image", "imageType": "sliced", "color": "#FFFFFF" },
    { "type": "ToggleGroup", "allowSwitchOff": true }
  ],
  "children": [
    { "name": "Play", "rect": { "anchoredPosition": [0, 200], "sizeDelta": [400, 160] },
      "components": [
        { "type": "Image", "color": [1, 0.8, 0.4] },
        { "type": "Button", "targetGraphic": "Play",
          "colors": { "pressedColor": "#E0E0E0", "fadeDuration": 0 } }
      ],
      "children": [
        { "name": "Label", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
          "components": [{ "type": "Text", "text": "PLAY", "fontSize": 56, "fontStyle": "bold",
                           "alignment": "MiddleCenter", "resizeTextForBestFit": true,
                           "resizeTextMinSize": 20, "resizeTextMaxSize": 56 }] }
      ] },
    { "name": "Sound", "rect": { "anchoredPosition": [0, 0], "sizeDelta": [160, 160] },
      "components": [{ "type": "Image" }, { "type": "Toggle", "isOn": true, "group": "" }] },
    { "name": "Stage", "rect": { "anchoredPosition": [0, -200], "sizeDelta": [400, 100] },
      "components": [{ "type": "Image" },
                     { "type": "InputField", "contentType": "integer", "text": "12x3",
                       "textComponent": "Stage/Text", "placeholder": "Stage/Hint" }],
      "children": [
        { "name": "Text", "rect": {}, "components": [{ "type": "Text" }] },
        { "name": "Hint", "rect": {}, "components": [{ "type": "Text", "text": "stage" }] }
      ] },
    { "name": "List", "rect": { "anchoredPosition": [0, -500], "sizeDelta": [600, 300] },
      "components": [{ "type": "ScrollRect", "horizontal": false, "content": "List/Viewport/Content",
                       "viewport": "List/Viewport", "inertia": false }],
      "children": [
        { "name": "Viewport", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
          "components": [{ "type": "Image" }, { "type": "Mask", "showMaskGraphic": false }],
          "children": [
            { "name": "Content", "rect": { "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0, 1], "sizeDelta": [0, 900] },
              "components": [{ "type": "VerticalLayoutGroup", "padding": [5, 5, 10, 10], "spacing": 5,
                               "childAlignment": "UpperLeft" }] }
          ] }
      ] }
  ]
})";

// Listens to the log for the length of a test and keeps the messages of type Error, in the order
// they arrive. Echo is off meanwhile, so that errors a test provokes on purpose don't fill the
// output.
struct UiComponentsTest : UiTest {
    std::vector<std::string> errors;
    int listener = 0;
    void SetUp() override {
        UiTest::SetUp();
        Log::SetEcho(false);
        // The listener captures this, so it must not outlive the fixture; the id kept here is what
        // TearDown needs to remove it.
        listener = Log::AddListener([this](const std::string& m, const std::string&, LogType t) {
            if (t == LogType::Error) errors.push_back(m);
        });
    }
    void TearDown() override {
        Log::RemoveListener(listener);
        Log::SetEcho(true);
    }
    // Parses and instantiates in one go. A failed parse marks the test as failed but doesn't stop
    // it, and the result is then null, so a caller that uses the object has to assert it first.
    SceneObject* Build(const std::string& text) {
        std::string error;
        auto prefab = Prefab::Parse(text, "panel.prefab.json", error);
        EXPECT_TRUE(prefab) << error;
        // Errors found while the copy is built carry this path, not the file name given to Parse.
        if (prefab) prefab->SetPath("UI/Panel");  // as the resource loader names it
        return prefab ? Instantiate(prefab, root->gameObject()) : nullptr;
    }
};

TEST_F(UiComponentsTest, ReadsFieldsAndLinksObjects) {
    SceneObject* panel = Build(kPanel);
    ASSERT_TRUE(panel);
    // gtest evaluates the streamed message only when the check fails, so front() is not reached on
    // an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    RectTransform* r = RectTransform::Of(panel);
    EXPECT_EQ(r->offsetMin(), Vec2(48, 48));
    EXPECT_EQ(r->offsetMax(), Vec2(-48, -48));

    auto* button = panel->Find("Play")->GetComponent<Button>();
    // The document names the graphic "Play", a path from the panel and not from the button, so it
    // leads to the image on the button's own object.
    EXPECT_EQ(button->graphic(), panel->Find("Play")->GetComponent<Image>());
    EXPECT_EQ(button->colors.pressedColor, Color::Hex(0xE0E0E0));
    auto* label = panel->Find("Play/Label")->GetComponent<Text>();
    EXPECT_EQ(label->alignment, TextAnchor::MiddleCenter);
    EXPECT_EQ(label->fontStyle, FontStyle::Bold);
    EXPECT_TRUE(label->resizeTextForBestFit);

    auto* toggle = panel->Find("Sound")->GetComponent<Toggle>();
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(toggle->group(), panel->GetComponent<ToggleGroup>());

    auto* input = panel->Find("Stage")->GetComponent<InputField>();
    // The integer content type also filters text that comes from the document: "12x3" loses its x.
    EXPECT_EQ(input->text(), "123");
    // The linked text shows the filtered value, and because there is something to show the
    // placeholder is switched off.
    EXPECT_EQ(panel->Find("Stage/Text")->GetComponent<Text>()->text, "123");
    EXPECT_FALSE(panel->Find("Stage/Hint")->GetComponent<Text>()->enabled());

    auto* scroll = panel->Find("List")->GetComponent<ScrollRect>();
    // The reference must lead to the Content object of this copy, the same one that Find reaches
    // through the panel.
    EXPECT_EQ(scroll->content.get(), RectTransform::Of(panel->Find("List/Viewport/Content")));
    EXPECT_FALSE(scroll->horizontal);
    EXPECT_FALSE(panel->Find("List/Viewport")->GetComponent<Mask>()->showMaskGraphic);
    auto* layout = panel->Find("List/Viewport/Content")->GetComponent<VerticalLayoutGroup>();
    // The four numbers are taken in the order of RectOffset's own members.
    EXPECT_EQ(layout->padding, (RectOffset{5, 5, 10, 10}));

    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    // The copy keeps the name from the document and sits directly under the canvas, hence the
    // path. The click also shows that a button read from a document works like one built in code.
    EXPECT_EQ(runner.Click("Canvas/Panel/Play"), ClickResult::Clicked);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiComponentsTest, BadValuesAreReportedWithFileAndPlace) {
    // Both values are wrong but the fields exist, so the parse succeeds and the copy is still
    // built. The first error doesn't hide the second.
    Build(R"({ "name": "P", "rect": {}, "components": [
                 { "type": "Text", "alignment": "Middle" },
                 { "type": "Button", "targetGraphic": "Nowhere" } ] })");
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("UI/Panel"), std::string::npos);
    // The place is the component's index in the list followed by the field name.
    EXPECT_NE(errors[0].find("components[0].alignment"), std::string::npos);
    // For a name it doesn't know, the message offers valid ones; "Middle" alone is not an
    // alignment.
    EXPECT_NE(errors[0].find("\"MiddleCenter\""), std::string::npos);
    EXPECT_NE(errors[1].find("components[1].targetGraphic"), std::string::npos);
    EXPECT_NE(errors[1].find("no graphic at \"Nowhere\""), std::string::npos);
}

TEST_F(UiComponentsTest, UnknownFieldsFailTheDocument) {
    std::string error;
    // Calls Parse directly because Build expects the parse to succeed and would fail the test. No
    // copy is made: the misspelt "colour" is enough to reject the document, and the error has to
    // name it.
    auto prefab = Prefab::Parse(
        R"({ "name": "P", "components": [{ "type": "Image", "colour": "#FFFFFF" }] })",
        "bad.prefab.json", error);
    EXPECT_FALSE(prefab);
    EXPECT_NE(error.find("colour"), std::string::npos) << error;
}

}  // namespace
