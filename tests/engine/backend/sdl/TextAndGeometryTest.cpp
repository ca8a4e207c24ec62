// The pieces the drawers are built from: UTF-8 decoding, the split of a line into font runs, and
// the geometry of sliced and filled images.

#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>

#include "engine/backend/sdl/FontLibrary.h"
#include "engine/backend/sdl/ImageGeometry.h"
#include "engine/backend/sdl/SdlSession.h"
#include "engine/backend/sdl/TextShaper.h"
#include "engine/core/Log.h"

namespace engine::sdl {
namespace {

// Checks text and image building blocks by their results, without drawing a scene. The decoding
// and geometry tests compare plain values. The shaper tests share a fixture that starts SDL first,
// then the font library, then the shaper that takes its fonts from it, and they check how a line
// is split, measured and rendered. Rendered surfaces belong to the test, which frees them, while
// fonts obtained from the library are not closed here.
TEST(TextShaper, DecodesUtf8AndMarksBrokenBytes) {
    struct Case {
        std::string text;
        std::vector<char32_t> expected;
    };
    // Each byte that cannot be decoded yields its own U+FFFD and decoding goes on at the next
    // byte: the two bytes E2 82 give two marks, and C3 followed by a bracket gives one mark and
    // then the bracket.
    const Case cases[] = {
        {"Ab", {'A', 'b'}},
        {"한국", {0xD55C, 0xAD6D}},
        {"\xC3\xA9", {0xE9}},
        {"\xF0\x9F\x9A\x97", {0x1F697}},
        {"a\xFFz", {'a', 0xFFFD, 'z'}},
        {"\xE2\x82", {0xFFFD, 0xFFFD}},  // cut short
        {"\xC3(", {0xFFFD, '('}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextShaper::Decode(c.text), c.expected) << c.text;
        std::string back;
        for (char32_t cp : c.expected) TextShaper::Append(back, cp);
        // Only intact text can make the round trip. A broken byte comes back as the three-byte
        // encoding of U+FFFD, so "a\xFFz" would return with five bytes instead of three.
        if (std::find(c.expected.begin(), c.expected.end(), 0xFFFD) == c.expected.end()) {
            EXPECT_EQ(back, c.text);
        }
    }
}

// Members are built in the order declared and destroyed in reverse, so the shaper goes before the
// fonts it refers to, and the fonts go while the session is still alive.
class ShaperTest : public ::testing::Test {
  protected:
    ShaperTest() { Log::SetEcho(false); }
    ~ShaperTest() override { Log::SetEcho(true); }
    SdlSession session{"dummy"};
    FontLibrary fonts;
    TextShaper shaper{fonts};
};

TEST_F(ShaperTest, HangulGoesToTheKoreanFaceAndLatinStaysInDejaVu) {
    ASSERT_TRUE(session.ok()) << session.error();
    ASSERT_NE(fonts.FileOf(FontFace::Regular).find("DejaVuSans"), std::string::npos);
    ASSERT_FALSE(fonts.FileOf(FontFace::Hangul).empty());
    TextStyle style;
    style.pixelSize = 32;
    // Runs are compared by font pointer, which relies on the library returning the same pointer
    // whenever the same face and size are asked for.
    TTF_Font* latin = fonts.Get(FontFace::Regular, 32);
    TTF_Font* hangul = fonts.Get(FontFace::Hangul, 32);
    const std::vector<TextRun> runs = shaper.Shape("Stage 1 초원 go", style);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].font, latin);
    EXPECT_EQ(runs[0].utf8, "Stage 1 ");
    EXPECT_EQ(runs[1].font, hangul);
    EXPECT_EQ(runs[1].utf8, "초원 ");  // the space stays with the run it follows
    EXPECT_EQ(runs[2].font, latin);
    EXPECT_EQ(runs[2].utf8, "go");
    // Runs abut without a gap, so the width of the whole line is the right end of its last run.
    EXPECT_EQ(runs[1].x, runs[0].x + runs[0].width);
    EXPECT_EQ(shaper.Width("Stage 1 초원 go", style), runs[2].x + runs[2].width);
    style.bold = true;
    EXPECT_EQ(shaper.Shape("가", style)[0].font, fonts.Get(FontFace::HangulBold, 32));
}

TEST_F(ShaperTest, RendersOneRowPerLine) {
    ASSERT_TRUE(session.ok());
    TextStyle style;
    style.pixelSize = 20;
    std::vector<SDL_Rect> rects;
    SDL_Surface* s = shaper.RenderLines({"one", "", "three 셋"}, style, rects);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(rects.size(), 3u);
    const int skip = shaper.LineSkip(style);
    // The empty second line still takes a full row, with a rectangle of width 0. The surface is as
    // wide as its widest row, here the third.
    EXPECT_EQ(s->h, 3 * skip);
    EXPECT_EQ(rects[2].y, 2 * skip);
    EXPECT_EQ(rects[1].w, 0);
    EXPECT_EQ(rects[2].w, s->w);
    SDL_FreeSurface(s);
    // With no ink in any line there is no surface, so callers must expect null for empty text and
    // have nothing to free.
    EXPECT_EQ(shaper.RenderLines({""}, style, rects), nullptr);
}

// Compares only the visible bytes of each row, since the pitch may add padding with arbitrary
// content. The row length assumes four bytes per pixel. A null surface equals nothing, not even
// another null.
bool SamePixels(SDL_Surface* a, SDL_Surface* b) {
    if (!a || !b || a->w != b->w || a->h != b->h || a->format->format != b->format->format)
        return false;
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<const uint8_t*>(a->pixels) + y * a->pitch,
                        static_cast<const uint8_t*>(b->pixels) + y * b->pitch, a->w * 4) != 0)
            return false;
    return true;
}

TEST_F(ShaperTest, OneFacePerFileDrawsEachSizeAsAFaceOpenedAtThatSize) {
    ASSERT_TRUE(session.ok());
    const std::string text = "Stage 12 초원";
    std::vector<SDL_Rect> rects;
    std::vector<SDL_Surface*> drawn;
    // Going back to 20 and 34 after the other size shows whether switching a shared face leaves
    // anything of the previous size behind.
    for (int size : {20, 34, 20, 34}) {
        TextStyle style;
        style.pixelSize = size;
        drawn.push_back(shaper.RenderLines({text}, style, rects));
        ASSERT_NE(drawn.back(), nullptr) << size;
    }
    EXPECT_EQ(fonts.openFaces(), 2u) << "DejaVu and the Hangul face, each opened once";
    EXPECT_TRUE(SamePixels(drawn[0], drawn[2])) << "20 px after 34 px";
    EXPECT_TRUE(SamePixels(drawn[1], drawn[3])) << "34 px after 20 px";
    EXPECT_GT(drawn[1]->h, drawn[0]->h);

    // The switched face draws what a face opened at that size draws.
    TTF_Font* own = TTF_OpenFont(fonts.FileOf(FontFace::Regular).c_str(), 34);
    ASSERT_NE(own, nullptr);
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* fresh = TTF_RenderUTF8_Blended(own, "Stage 12", white);
    // The face is shared between sizes, so it is asked for at 34 right before it draws. Another
    // request at a different size in between would change what this pointer draws and measures.
    TTF_Font* shared = fonts.Get(FontFace::Regular, 34);
    SDL_Surface* switched = TTF_RenderUTF8_Blended(shared, "Stage 12", white);
    EXPECT_TRUE(SamePixels(fresh, switched));
    EXPECT_EQ(TTF_FontLineSkip(shared), TTF_FontLineSkip(own));
    SDL_FreeSurface(fresh);
    SDL_FreeSurface(switched);
    TTF_CloseFont(own);
    for (SDL_Surface* s : drawn) SDL_FreeSurface(s);
}

TEST(ImageGeometry, SlicedBordersShrinkWhenTheAreaIsSmallerThanThem) {
    Sprite sprite;
    sprite.rect = {0, 0, 32, 32};
    sprite.border = {8, 8, 8, 8};
    struct Case {
        Rect area;
        SpriteBorder expected;
    };
    // Opposite borders shrink together to share the length there is: 8 + 8 = 16 does not fit in a
    // width of 10, so each becomes 5, while the height of 50 leaves the other two at 8.
    const Case cases[] = {
        {{0, 0, 100, 50}, {8, 8, 8, 8}},
        {{0, 0, 10, 50}, {5, 8, 5, 8}},  // too narrow: left and right meet in the middle
        {{0, 0, 100, 4}, {8, 2, 8, 2}},  // too low
    };
    for (const Case& c : cases) EXPECT_EQ(ImageGeometry::Fit(sprite.border, c.area), c.expected);
    // The unshrunk border is passed in, so the fitting happens inside the call. Columns of 5, 0
    // and 5 and rows of 8, 34 and 8 leave two columns by three rows, six pieces.
    const auto pieces = ImageGeometry::Sliced(sprite, {0, 0, 10, 50}, sprite.border, true);
    ASSERT_EQ(pieces.size(), 6u) << "no middle column left";
    for (const ImagePiece& p : pieces) EXPECT_FLOAT_EQ(p.area.width, 5);
}

TEST(ImageGeometry, RadialFanTurnsTheRightWay) {
    // A quarter from the top, clockwise: the fan spans the top-right quarter (y up).
    const ImageFan cw = ImageGeometry::Radial({0, 0, 2, 2}, 2, 0.25f, true);
    // The rectangle's centre is (1, 1). The size check comes first because the loop below would
    // pass on an empty fan.
    ASSERT_GE(cw.points.size(), 2u);
    for (const Vec2& p : cw.points) {
        EXPECT_GE(p.x, 1 - 1e-4);
        EXPECT_GE(p.y, 1 - 1e-4);
    }
    const ImageFan ccw = ImageGeometry::Radial({0, 0, 2, 2}, 2, 0.25f, false);
    for (const Vec2& p : ccw.points) EXPECT_LE(p.x, 1 + 1e-4);
    // A full turn passes all four corners.
    EXPECT_EQ(ImageGeometry::Radial({0, 0, 2, 2}, 0, 1, true).points.size(), 6u);
    EXPECT_TRUE(ImageGeometry::Radial({0, 0, 2, 2}, 0, 0, true).points.empty());
}

}  // namespace
}  // namespace engine::sdl
