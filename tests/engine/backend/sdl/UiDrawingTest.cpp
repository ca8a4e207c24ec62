// Canvases as drawn: sliced images keep their corners, masks cut texts, Korean text shows its
// glyphs, shadows, tints and the caret appear, and canvases sit in front of or behind the world.

#include "engine/backend/sdl/SceneRenderer.h"
#include "engine/backend/sdl/SoftwareCopies.h"
#include "engine/backend/sdl/TextCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/world/SpriteRenderer.h"
#include "tests/engine/backend/sdl/OffscreenFixture.h"

namespace engine::sdl::testing {
namespace {

// Builds canvases in an offscreen backend, steps the runner and reads the drawn pixels back. The
// fixture supplies the camera and a canvas, and its helpers place boxes by screen point, add
// centred text and count pixels that differ from the background. Changes to components show only
// after another step, so each test sets up, steps and then probes. Two tests also read the
// renderer's counters to see how often text is rasterised and when prepared copies are made.
const Color kRed = Color::Hex(0xE03030), kGreen = Color::Hex(0x30C040),
            kBlue = Color::Hex(0x3050E0);

// A canvas without a scaler: one canvas unit is one pixel, (0, 0) is the screen centre (270, 480).
class UiDrawingTest : public OffscreenTest {
  protected:
    // The camera is added before the canvas, and both exist before a test body runs, so tests add
    // only what they want to see.
    UiDrawingTest() {
        AddCamera();
        canvas = FullScreenCanvas();
    }

    // A rectangle of `w` x `h` pixels centred at screen point (x, y).
    RectTransform* Box(const std::string& name, float x, float y, float w, float h,
                       SceneObject* parent = nullptr) {
        RectTransform* rt = RectTransform::CreateObject(name, parent ? parent : canvas);
        // Without a parent, the point is turned from screen pixels with y down into an offset from
        // the canvas centre with y up: (400, 300) becomes (130, 180). With a parent, x and y are
        // passed on as they are, so (0, 0) puts the box on the parent's anchor point.
        const Vec2 centre = parent ? Vec2{x, y} : Vec2{x - 270, 480 - y};
        rt->anchoredPosition = centre;
        rt->sizeDelta = {w, h};
        return rt;
    }

    Text* AddText(RectTransform* rt, const std::string& words, int size) {
        auto* text = rt->gameObject()->AddComponent<Text>();
        text->text = words;
        text->fontSize = size;
        text->color = Color::White();
        // Centred is only the default here. The text is returned so that a caller can change its
        // alignment, overflow or colour before the first step.
        text->alignment = TextAnchor::MiddleCenter;
        return text;
    }

    // Pixels in [x0, x1) x [y0, y1) that are not the background.
    int Inked(int x0, int y0, int x1, int y1) const {
        int n = 0;
        // Colours within 8 of the background count as empty, so a result of 0 still allows for
        // slight rounding in the drawing.
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += Pixel(x, y).Near(Background(), 8) ? 0 : 1;
        return n;
    }

    SceneObject* canvas = nullptr;
};

// Corners red, edges green, middle blue, in a 32 px sprite with an 8 px border.
std::shared_ptr<Sprite> FramedSprite() {
    auto s = PaintedSprite(32, 32, 100, [](int x, int y) {
        // The bands are 8 px wide at both ends: (3, 3) lies in both an x and a y band and is red,
        // (3, 14) lies in one and is green, (16, 16) lies in neither and is blue.
        const bool edgeX = x < 8 || x >= 24, edgeY = y < 8 || y >= 24;
        return edgeX && edgeY ? kRed : edgeX || edgeY ? kGreen : kBlue;
    });
    // The border has to match the painted bands, otherwise a slice would carry two colours and the
    // probes could not tell corners from edges.
    s->border = {8, 8, 8, 8};
    return s;
}

TEST_F(UiDrawingTest, SlicedImageKeepsItsCornersAtTheirSize) {
    auto* image = Box("Panel", 270, 480, 200, 100)->gameObject()->AddComponent<Image>();
    image->sprite = FramedSprite();
    image->type = Image::Type::Sliced;
    runner.Step();
    // The box is 200 x 100 around (270, 480), which gives 170 to 370 across and 430 to 530 down.
    const int left = 170, top = 430, right = 370, bottom = 530;
    struct Probe {
        int x, y;
        Color expected;
        const char* where;
    };
    // The probes at 14 px tell slicing from plain stretching. A stretched sprite would have
    // corners 8 * 200 / 32 = 50 px wide and 25 px high, so those points would be red. Sliced
    // corners stay 8 px and leave them green.
    const Probe probes[] = {
        {left + 3, top + 3, kRed, "top-left corner"},
        {right - 4, bottom - 4, kRed, "bottom-right corner"},
        {left + 14, top + 3, kGreen, "top edge just past the corner"},
        {left + 3, top + 14, kGreen, "left edge just below the corner"},
        {270, top + 3, kGreen, "top edge middle"},
        {270, 480, kBlue, "middle"},
        {right - 14, 480, kBlue, "middle near the right edge"},
    };
    for (const Probe& p : probes)
        EXPECT_TRUE(Pixel(p.x, p.y).Near(Rgba::Of(p.expected)))
            << p.where << " " << Pixel(p.x, p.y);
    EXPECT_TRUE(Pixel(left - 3, 480).Near(Background()));
}

TEST_F(UiDrawingTest, SlicedImageWithoutItsCentreLeavesAFrame) {
    auto* image = Box("Frame", 270, 480, 200, 100)->gameObject()->AddComponent<Image>();
    image->sprite = FramedSprite();
    image->type = Image::Type::Sliced;
    image->fillCenter = false;
    runner.Step();
    EXPECT_TRUE(Pixel(270, 480).Near(Background())) << Pixel(270, 480);
    // The frame's top is at y 430, so 433 falls inside its 8 px upper edge, which is still drawn
    // when the centre is left out.
    EXPECT_TRUE(Pixel(270, 433).Near(Rgba::Of(kGreen)));
}

TEST_F(UiDrawingTest, PreservedAspectAndPlainColourImages) {
    auto* tall = Box("Tall", 150, 300, 200, 100)->gameObject()->AddComponent<Image>();
    // The box spans x 50 to 250, but a square sprite in a height of 100 covers only 100 to 200.
    // The probe at 195 is therefore red, and the one at 220 is background although it lies inside
    // the box.
    tall->sprite = SolidSprite(kRed, 10, 100);  // square: drawn 100 x 100 in the middle
    tall->preserveAspect = true;
    // An image without a sprite fills its whole rectangle with its colour.
    auto* plain = Box("Plain", 400, 300, 60, 60)->gameObject()->AddComponent<Image>();
    plain->color = kGreen;
    runner.Step();
    EXPECT_TRUE(Pixel(150, 300).Near(Rgba::Of(kRed)));
    EXPECT_TRUE(Pixel(150 + 45, 300).Near(Rgba::Of(kRed)));
    EXPECT_TRUE(Pixel(150 + 70, 300).Near(Background())) << "outside the kept aspect";
    EXPECT_TRUE(Pixel(400, 300).Near(Rgba::Of(kGreen)));
}

TEST_F(UiDrawingTest, FilledImagesShowOnlyTheirAmount) {
    auto* bar = Box("Bar", 270, 300, 200, 40)->gameObject()->AddComponent<Image>();
    bar->sprite = SolidSprite(kRed);
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Horizontal;
    bar->fillAmount = 0.25f;  // x 170 .. 220
    // The dial spans 220 to 320 across and 550 to 650 down. Its three probes sit in the top-right,
    // top-left and bottom-right quarters, so a wrong origin or a wrong direction of turn lights a
    // different one.
    auto* dial = Box("Dial", 270, 600, 100, 100)->gameObject()->AddComponent<Image>();
    dial->sprite = SolidSprite(kBlue);
    dial->type = Image::Type::Filled;
    dial->fillMethod = Image::FillMethod::Radial360;
    dial->fillOrigin = 2;  // from the top
    dial->fillAmount = 0.25f;
    dial->fillClockwise = true;  // the top-right quarter
    runner.Step();
    EXPECT_TRUE(Pixel(180, 300).Near(Rgba::Of(kRed)));
    EXPECT_TRUE(Pixel(240, 300).Near(Background()));
    EXPECT_TRUE(Pixel(300, 570).Near(Rgba::Of(kBlue))) << Pixel(300, 570);
    EXPECT_TRUE(Pixel(240, 570).Near(Background())) << Pixel(240, 570);
    EXPECT_TRUE(Pixel(300, 630).Near(Background())) << Pixel(300, 630);
}

TEST_F(UiDrawingTest, TextInsideAMaskIsClipped) {
    // The mask covers x 220 to 320 and y 450 to 510, while the text box inside it is 400 px wide,
    // from 70 to 470, so there are glyphs to cut on both sides.
    RectTransform* viewport = Box("Viewport", 270, 480, 100, 60);
    // The mask draws nothing itself, so every inked pixel counted below comes from the text.
    viewport->gameObject()->AddComponent<Mask>()->showMaskGraphic = false;
    Text* text = AddText(Box("Words", 0, 0, 400, 60, viewport->gameObject()), "WWWWWWWWWWWW", 40);
    text->horizontalOverflow = Text::HorizontalWrapMode::Overflow;
    runner.Step();
    EXPECT_GT(Inked(220, 450, 320, 510), 200) << "the text shows inside the mask";
    // The areas outside start 2 px away from the mask's edges, which keeps a blended edge pixel
    // from counting as a leak.
    EXPECT_EQ(Inked(40, 440, 218, 520), 0) << "nothing left of the mask";
    EXPECT_EQ(Inked(322, 440, 500, 520), 0) << "nothing right of the mask";
    // Without the mask the same text runs wide.
    viewport->gameObject()->GetComponent<Mask>()->SetEnabled(false);
    // The clipping is worked out when a frame is drawn, so the change needs a step before the
    // pixels are counted again. The ink found now shows that the zero counts above came from the
    // mask and not from a short text.
    runner.Step();
    EXPECT_GT(Inked(322, 440, 500, 520), 200);
}

TEST_F(UiDrawingTest, KoreanTextDrawsItsGlyphsInsideItsRectangle) {
    AddText(Box("Han", 135, 300, 120, 80), "한", 48);
    AddText(Box("Guk", 405, 300, 120, 80), "국", 48);
    AddText(Box("Line", 270, 600, 400, 80), "한국어 텍스트", 48);
    runner.Step();
    // These limits are the boxes themselves: 135 ± 60 across and 300 ± 40 down.
    EXPECT_GT(Inked(75, 260, 195, 340), 150);
    EXPECT_GT(Inked(70, 600 - 40, 470, 600 + 40), 600);
    EXPECT_EQ(Inked(0, 700, W, 960), 0) << "nothing outside the texts";
    // Missing glyphs would all be the same box: the two syllables must differ.
    int differing = 0;
    // The two boxes start at x 75 and x 345, so equal offsets compare equal places in each. The
    // tolerance of 40 ignores small differences in smoothing and counts only real differences in
    // shape.
    for (int y = 260; y < 340; ++y)
        for (int x = 0; x < 120; ++x)
            differing += Pixel(75 + x, y).Near(Pixel(345 + x, y), 40) ? 0 : 1;
    EXPECT_GT(differing, 80);
}

TEST_F(UiDrawingTest, ATextIsRasterisedAgainOnlyWhenItChanges) {
    Text* text = AddText(Box("Label", 270, 480, 300, 80), "Score 10", 40);
    runner.Step(3);
    TextCache& cache = backend.sceneRenderer()->texts();
    // Later counts are compared with this one, so the test does not depend on how many
    // rasterisations the first frames needed.
    const uint64_t first = cache.rasterisations();
    EXPECT_GE(first, 1u);
    runner.Step(5);
    EXPECT_EQ(cache.rasterisations(), first);
    text->text = "Score 20";
    runner.Step(2);
    // Two frames pass after the change but only one new picture is made, which shows that the new
    // text is kept from the first of them to the second.
    EXPECT_EQ(cache.rasterisations(), first + 1);
    text->color = kRed;  // a colour is a tint, not a new picture
    runner.Step(2);
    EXPECT_EQ(cache.rasterisations(), first + 1);
}

// A panel growing in (a pop-up's entrance) changes size every frame: no copy is made of it, its
// nine pieces or its tinted text until a size holds, and once it holds it looks as if it had
// never moved.
TEST_F(UiDrawingTest, AGrowingPanelAndItsTextMakeNoCopiesUntilTheyStop) {
    RectTransform* box = Box("Panel", 270, 480, 200, 100);
    auto* image = box->gameObject()->AddComponent<Image>();
    image->sprite = FramedSprite();
    image->type = Image::Type::Sliced;
    RectTransform* label = Box("Label", 0, 0, 180, 60, box->gameObject());
    AddText(label, "WELL DONE", 24)->color = kRed;
    const SoftwareCopies& copies = *backend.sceneRenderer()->copies();
    // Each call draws exactly one frame at the new scale, so consecutive calls with different
    // scales give a size that holds for a single frame.
    auto grownTo = [&](float scale) {
        box->gameObject()->transform().SetLocalScale({scale, scale, 1});
        runner.Step();
    };
    grownTo(0.5f);
    const uint64_t before = copies.made();
    // The scale runs from 0.54 to 0.98 in steps of 0.04, so no two frames in a row share a size
    // and the count must stay where it was after the first frame.
    for (int frame = 1; frame <= 12; ++frame) grownTo(0.5f + frame * 0.04f);
    EXPECT_EQ(copies.made(), before) << "sizes that kept changing were copied";

    // The scale now rests at 0.98, and three more frames at that size are enough for copies to be
    // made.
    runner.Step(3);
    // Later frames draw into the backend's surface again, so the settled picture is duplicated
    // here and freed after the comparison.
    SDL_Surface* settled = SDL_DuplicateSurface(backend.surface());
    EXPECT_GT(copies.made(), before) << "the panel that stopped was left to the slow way";
    // The same panel shown at that size from the start.
    grownTo(1.0f);
    runner.Step(3);
    // Going to full size and back makes the panel arrive at 0.98 in a single jump, and it then
    // rests for as many frames as before. The picture must not depend on the way the size was
    // reached.
    grownTo(0.98f);
    runner.Step(3);
    int differing = 0;
    // The area is the full-size panel, 170 to 370 by 430 to 530, with 50 px to spare on each side,
    // so stray pixels around the panel count too. Colours must match exactly, and alpha is left
    // out.
    for (int y = 380; y < 580; ++y)
        for (int x = 120; x < 420; ++x) {
            const Rgba a = PixelOf(settled, x, y), b = Pixel(x, y);
            differing += a.r != b.r || a.g != b.g || a.b != b.b;
        }
    SDL_FreeSurface(settled);
    EXPECT_EQ(differing, 0) << "the settled panel differs from one drawn still";
}

TEST_F(UiDrawingTest, ShadowIsDrawnBehindAndOffset) {
    RectTransform* rt = Box("Card", 270, 480, 100, 100);
    rt->gameObject()->AddComponent<Image>()->color = Color::White();
    auto* shadow = rt->gameObject()->AddComponent<Shadow>();
    shadow->effectColor = {0, 0, 0, 1};
    // Canvas y points up, so -12 moves the shadow down. The card covers 220 to 320 by 430 to 530
    // and the shadow 232 to 332 by 442 to 542, so (326, 536) lies in the shadow alone and (270,
    // 480) in both, where the card must win.
    shadow->effectDistance = {12, -12};  // right and down on the screen
    runner.Step();
    EXPECT_TRUE(Pixel(270, 480).Near({255, 255, 255}));
    EXPECT_TRUE(Pixel(326, 536).Near({0, 0, 0})) << Pixel(326, 536);
    EXPECT_TRUE(Pixel(214, 424).Near(Background()));
}

TEST_F(UiDrawingTest, DisabledButtonShowsItsTint) {
    RectTransform* rt = Box("Button", 270, 480, 120, 60);
    auto* image = rt->gameObject()->AddComponent<Image>();
    auto* button = rt->gameObject()->AddComponent<Button>();
    button->targetGraphic = image;
    button->colors.disabledColor = kRed;
    // Without a fade the disabled colour is reached at once, so two frames are enough to read it.
    // The image is white, which makes the tinted result the disabled colour itself.
    button->colors.fadeDuration = 0;
    runner.Step();
    EXPECT_TRUE(Pixel(270, 480).Near({255, 255, 255}));
    button->SetInteractable(false);
    runner.Step(2);
    EXPECT_TRUE(Pixel(270, 480).Near(Rgba::Of(kRed))) << Pixel(270, 480);
}

TEST_F(UiDrawingTest, FocusedInputShowsItsCaretAfterTheText) {
    RectTransform* rt = Box("Input", 270, 480, 300, 60);
    rt->gameObject()->AddComponent<Image>()->color = Color::Hex(0x202020);
    Text* shown = AddText(Box("Text", 0, 0, 280, 60, rt->gameObject()), "", 32);
    // Left alignment puts the start of the text at the box's edge, 270 - 140 = 130, where the
    // empty field's caret is looked for.
    shown->alignment = TextAnchor::MiddleLeft;
    auto* input = rt->gameObject()->AddComponent<InputField>();
    input->textComponent = shown;
    // Blinking would make the result depend on which frame is read, so the rate is set to 0 before
    // the field gets its focus.
    input->caretBlinkRate = 0;
    input->ActivateInputField();
    runner.Step();
    // Empty: the caret stands at the text's left edge (x 130).
    auto caretColumn = [&](int x) {
        // Counts nearly white pixels in one column over the 40 rows around the middle of the
        // field. A caret fills a long part of a column.
        int n = 0;
        for (int y = 460; y < 500; ++y) n += Pixel(x, y).Near({255, 255, 255}, 60) ? 1 : 0;
        return n;
    };
    EXPECT_GT(caretColumn(131), 20);
    input->SetText("ab");
    input->SetCaretPosition(2);
    runner.Step();
    // The letter now standing here may light some pixels, so the limit is a sum over two columns
    // and not zero.
    EXPECT_LT(caretColumn(131) + caretColumn(132), 30) << "no caret at the start any more";
    input->DeactivateInputField();
    runner.Step();
    int lit = 0;
    // A column counts only when more than 30 of its 40 rows are lit, so shorter strokes of the
    // letters that remain are not taken for a caret.
    for (int x = 125; x < 260; ++x) lit += caretColumn(x) > 30 ? 1 : 0;
    EXPECT_EQ(lit, 0) << "no caret without focus";
}

TEST_F(UiDrawingTest, BackgroundCanvasIsBehindTheWorldAndOverlaysInFront) {
    auto* backCamObject = SceneObject::Create("Background Camera");
    auto* backCam = backCamObject->AddComponent<Camera>();
    backCam->role = Camera::Role::Background;
    Canvas* backCanvas = nullptr;
    SceneObject* back = FullScreenCanvas("Background Canvas", &backCanvas);
    // The canvas is drawn through the background camera, which is what puts it behind the world.
    // The fixture's own canvas keeps its mode and serves as the overlay.
    backCanvas->renderMode = Canvas::RenderMode::ScreenSpaceCamera;
    backCanvas->worldCamera = backCam;
    auto* fill = RectTransform::CreateObject("Sky", back);
    // With the anchors on opposite corners the size is counted relative to the parent, so a delta
    // of zero covers the whole canvas.
    fill->anchorMin = {0, 0};
    fill->anchorMax = {1, 1};
    fill->sizeDelta = {0, 0};
    fill->gameObject()->AddComponent<Image>()->color = kBlue;

    auto* car = SceneObject::Create("Car");
    car->AddComponent<SpriteRenderer>()->sprite = SolidSprite(kRed);  // 96 px around the centre
    // The badge covers 260 to 280 and the car 222 to 318, so x 300 shows the car alone, the centre
    // shows the badge over it, and (20, 20) shows only the sky.
    Box("Badge", 270, 480, 20, 20)->gameObject()->AddComponent<Image>()->color = kGreen;
    runner.Step();
    EXPECT_TRUE(Pixel(20, 20).Near(Rgba::Of(kBlue))) << "the background canvas fills the screen";
    EXPECT_TRUE(Pixel(270 + 30, 480).Near(Rgba::Of(kRed))) << "the world is drawn over it";
    EXPECT_TRUE(Pixel(270, 480).Near(Rgba::Of(kGreen))) << "the overlay is on top";
}

}  // namespace
}  // namespace engine::sdl::testing
