// Texts measured by the plain measurer (a character is 0.55 of the size wide, lines are 1.2 of the
// size apart): line breaking, alignment, truncation, best fit and preferred sizes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/PlainTextMeasurer.h"
#include "engine/ui/TextLayout.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using engine::testing::UiTest;

namespace {

std::vector<std::string> Lines(const TextLayout& layout) {
    std::vector<std::string> out;
    for (auto& l : layout.lines) out.push_back(l.text);
    return out;
}

TEST(TextLayoutTest, BreaksAtWordsLineBreaksAndInsideWordsTooLongForALine) {
    const PlainTextMeasurer m;
    TextSettings s;
    s.size = 10;  // 5.5 per character
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"hello world", 100, {"hello world"}},
        {"hello world", 50, {"hello", "world"}},
        {"one\ntwo", 100, {"one", "two"}},
        {"a\n\nb", 100, {"a", "", "b"}},
        {"abcdefghij", 30, {"abcde", "fghij"}},  // 5 characters fit in 30
        {"\xed\x95\x9c\xea\xb8\x80\xed\x95\x9c",
         12,
         {"\xed\x95\x9c\xea\xb8\x80", "\xed\x95\x9c"}},  // by character
        {"", 100, {""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextLayout::BreakLines(c.text, s, c.width, m), c.lines)
            << c.text << " in " << c.width;
    s.wrap = false;
    EXPECT_EQ(TextLayout::BreakLines("hello world", s, 10, m),
              std::vector<std::string>{"hello world"});
}

TEST(TextLayoutTest, AlignsTheBlockAndTruncatesWhatDoesNotFit) {
    const PlainTextMeasurer m;
    TextSettings s;
    s.size = 10;
    const Rect area{-50, -30, 100, 60};  // own space, y up
    s.alignment = TextAnchor::LowerRight;
    TextLayout l = TextLayout::Make("ab\ncdef", s, area, m);
    ASSERT_EQ(l.lines.size(), 2u);
    EXPECT_NEAR(l.lines[0].origin.x, 50 - 11, 1e-4);
    EXPECT_NEAR(l.lines[1].origin.x, 50 - 22, 1e-4);
    EXPECT_NEAR(l.lines[1].origin.y - l.lineHeight, -30, 1e-4);  // the last line sits on the bottom
    s.alignment = TextAnchor::MiddleCenter;
    l = TextLayout::Make("ab", s, area, m);
    EXPECT_NEAR(l.lines[0].origin.y, 6, 1e-4);  // a 12-tall line centred on 0
    EXPECT_NEAR(l.lines[0].origin.x, -5.5f, 1e-4);

    s.truncate = true;
    l = TextLayout::Make("1\n2\n3\n4\n5\n6", s, area, m);  // 60 tall holds 5 lines of 12
    EXPECT_EQ(Lines(l), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    EXPECT_NEAR(l.height, 72, 1e-4);
}

struct TextTest : UiTest {};

TEST_F(TextTest, BestFitPicksTheLargestSizeThatFits) {
    Text* t = Box("Label", root, {0, 0}, {200, 100})->gameObject()->AddComponent<Text>();
    t->resizeTextForBestFit = true;
    t->resizeTextMinSize = 10;
    t->resizeTextMaxSize = 60;
    t->text = "ABCDEFGH";  // one word: 8 characters of 0.55 x size must fit 200
    EXPECT_EQ(t->shownFontSize(), 45);
    // Wrapped in two lines ("ABCD EFGH" / "IJKL") it may grow to 40; on one line only to 25.
    t->text = "ABCD EFGH IJKL";
    EXPECT_EQ(t->shownFontSize(), 40);
    t->text = std::string(100, 'x');  // never fits: the minimum
    EXPECT_EQ(t->shownFontSize(), 10);
    EXPECT_EQ(t->Layout().fontSize, 10);
    t->resizeTextForBestFit = false;
    t->fontSize = 30;
    EXPECT_EQ(t->shownFontSize(), 30);
}

TEST_F(TextTest, PreferredSizesUseTheRectWidthForWrapping) {
    Text* t = Box("Log", root, {0, 0}, {110, 10})->gameObject()->AddComponent<Text>();
    t->fontSize = 10;
    t->text = "\nfirst line\nsecond";
    // Lines: "", "first line" (55 fits 110), "second": 3 lines of 12.
    EXPECT_NEAR(t->preferredHeight(), 36, 1e-4);
    EXPECT_NEAR(t->preferredWidth(), 55, 1e-4);
    RectTransform::Of(t->gameObject())->sizeDelta = {40, 10};
    EXPECT_NEAR(t->preferredHeight(), 48, 1e-4);  // "first" and "line" part
}

}  // namespace
