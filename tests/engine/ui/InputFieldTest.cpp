// Text inputs: focus by a press, typing and editing keys, submit and end of edit, and the integer
// filter on typed and set text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using engine::testing::UiTest;

namespace {

// Drives an InputField through fed pointer, text and key input, then compares its text, its focus
// and the events it raised. SetUp builds the field with a text and a placeholder, and hooks up
// listeners that append each event's text to a vector. A test presses the field to focus it and
// then types; the helpers run the frames themselves, so the effect can be checked as soon as they
// return. The filter tests also set text from code, since the same rules hold on both routes.
struct InputFieldTest : UiTest {
    InputField* input = nullptr;
    Text* shown = nullptr;
    Text* placeholder = nullptr;
    std::vector<std::string> changes, ends, submits;

    void SetUp() override {
        UiTest::SetUp();
        RectTransform* r = Box("Input", root, {0, 0}, {400, 100});
        r->gameObject()->AddComponent<Image>();
        input = r->gameObject()->AddComponent<InputField>();
        shown = Box("Text", r, {0, 0}, {380, 80})->gameObject()->AddComponent<Text>();
        placeholder = Box("Placeholder", r, {0, 0}, {380, 80})->gameObject()->AddComponent<Text>();
        placeholder->text = "Enter a number";
        input->textComponent = shown;
        input->placeholder = placeholder;
        input->onValueChanged.AddListener([this](const std::string& t) { changes.push_back(t); });
        input->onEndEdit.AddListener([this](const std::string& t) { ends.push_back(t); });
        input->onSubmit.AddListener([this](const std::string& t) { submits.push_back(t); });
    }

    void Focus() { runner.PressScreen(Screen({0, 0})); }
    void Type(const std::string& text) {
        runner.runtime().input().FeedText(text);
        runner.Step();
    }
    // Press and release fall in separate frames, so the same key can be sent again as a new press.
    void Key(const std::string& name) {
        runner.runtime().input().FeedKey(name, true);
        runner.Step();
        runner.runtime().input().FeedKey(name, false);
        runner.Step();
    }
};

TEST_F(InputFieldTest, IntegerInputKeepsDigitsAndOneLeadingMinus) {
    input->SetContentType(InputField::ContentType::IntegerNumber);
    struct Case {
        std::vector<std::string> typed;
        std::string result;
    };
    // Each typed string arrives in a frame of its own. With "5" and then "-", the minus comes when
    // the caret is already behind the 5 and is dropped; in "1.5e3" the point and the e go and 153
    // remains.
    const Case cases[] = {
        {{"12a3"}, "123"},
        {{"-5"}, "-5"},
        {{"5", "-"}, "5"},  // a minus only in front
        {{"--1"}, "-1"},
        {{"1.5e3"}, "153"},
        {{"", " 4 2 "}, "42"},
        {{"\xea\xb0\x80"
          "7"},
         "7"},  // Hangul is no digit
    };
    for (const Case& c : cases) {
        input->SetText("");
        Focus();
        for (auto& t : c.typed) Type(t);
        EXPECT_EQ(input->text(), c.result) << c.typed.front();
        EXPECT_EQ(shown->text, c.result);
    }
    // The x goes, the 7 stays, and the minus is dropped because it now follows a digit.
    input->SetText("x7-");
    EXPECT_EQ(input->text(), "7");
    // Nothing goes in front of a leading minus.
    input->SetText("-3");
    Focus();
    // Puts the caret before the minus, where a 9 would give "9-3"; the filter refuses it.
    input->SetCaretPosition(0);
    Type("9");
    EXPECT_EQ(input->text(), "-3");
}

TEST_F(InputFieldTest, DecimalInputKeepsDigitsOneLeadingMinusAndOnePoint) {
    input->SetContentType(InputField::ContentType::DecimalNumber);
    struct Case {
        std::vector<std::string> typed;
        std::string result;
    };
    // With "1." and then ".", the second point comes a frame later, so the filter has to look at
    // the text already there. A comma is not taken for a point: "1,5e3" gives 153.
    const Case cases[] = {
        {{"0.5"}, "0.5"},
        {{"-1.25"}, "-1.25"},
        {{"1.2.3"}, "1.23"},  // one point only
        {{"1.", "."}, "1."},
        {{"2", "-"}, "2"},  // a minus only in front
        {{"1,5e3"}, "153"},
    };
    for (const Case& c : cases) {
        input->SetText("");
        Focus();
        for (auto& t : c.typed) Type(t);
        EXPECT_EQ(input->text(), c.result) << c.typed.front();
    }
    // Once the a is dropped the minus is in front and stays; the second point goes, which leaves
    // -0.75.
    input->SetText("a-0.7.5");
    EXPECT_EQ(input->text(), "-0.75");
    // Switching to integers drops the point.
    input->SetContentType(InputField::ContentType::IntegerNumber);
    // The filter works on characters and not on the number, so the zero after the minus remains.
    EXPECT_EQ(input->text(), "-075");
}

TEST_F(InputFieldTest, SwitchingToIntegersFiltersTheCurrentText) {
    input->SetText("a1b2");
    input->SetContentType(InputField::ContentType::IntegerNumber);
    EXPECT_EQ(input->text(), "12");
}

TEST_F(InputFieldTest, TypingNeedsFocusAndEditsAtTheCaret) {
    // Text typed without focus is lost, not kept for later: the texts checked below do not contain
    // it.
    Type("ignored");
    EXPECT_EQ(input->text(), "");
    Focus();
    EXPECT_TRUE(input->isFocused());
    Type("abd");
    // With | as the caret: "abd|" becomes "ab|d" by Left, "abc|d" by typing c and "ab|d" by
    // Backspace; Right then gives "abd|" and the next Backspace "ab".
    Key("Left");
    Type("c");
    EXPECT_EQ(input->text(), "abcd");
    Key("Backspace");
    EXPECT_EQ(input->text(), "abd");
    Key("Right");
    Key("Backspace");
    EXPECT_EQ(input->text(), "ab");
    // Characters, not bytes: one Backspace takes a whole Hangul syllable.
    Type("\xed\x95\x9c");
    // The syllable takes three bytes in UTF-8; removing just one would leave broken text.
    Key("Backspace");
    EXPECT_EQ(input->text(), "ab");
    EXPECT_EQ(changes.back(), "ab");
}

TEST_F(InputFieldTest, PlaceholderShowsOnlyWhileEmpty) {
    EXPECT_TRUE(placeholder->enabled());
    // The placeholder switches within SetText itself; no frame runs in between.
    input->SetText("x");
    EXPECT_FALSE(placeholder->enabled());
    input->SetText("");
    EXPECT_TRUE(placeholder->enabled());
}

TEST_F(InputFieldTest, EnterSubmitsUnlessNewLinesAreAllowed) {
    Focus();
    Type("hi");
    Key("Enter");
    EXPECT_EQ(submits, std::vector<std::string>{"hi"});
    EXPECT_EQ(ends, std::vector<std::string>{"hi"});
    EXPECT_FALSE(input->isFocused());

    // From here Enter adds a line break at the caret instead of submitting, so submits keeps its
    // one entry from above.
    input->lineType = InputField::LineType::MultiLineNewline;
    Focus();
    Key("Enter");
    Type("there");
    EXPECT_EQ(input->text(), "hi\nthere");
    EXPECT_EQ(submits.size(), 1u);
}

TEST_F(InputFieldTest, PressElsewhereEndsTheEdit) {
    Focus();
    Type("5");
    // Well outside the field, which reaches only 50 units above the centre.
    runner.PressScreen(Screen({0, 600}));
    EXPECT_FALSE(input->isFocused());
    EXPECT_EQ(ends, std::vector<std::string>{"5"});
    Type("6");
    EXPECT_EQ(input->text(), "5");
}

TEST_F(InputFieldTest, CharacterLimitCountsCharacters) {
    // The syllable, a and b are three characters but five bytes; a limit counted in bytes would
    // already stop after the syllable.
    input->characterLimit = 3;
    Focus();
    Type(
        "\xed\x95\x9c"
        "ab"
        "cd");
    EXPECT_EQ(input->text(),
              "\xed\x95\x9c"
              "ab");
}

}  // namespace
