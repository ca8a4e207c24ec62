/*
 * Builds a scene that shows the engine's widgets, tiles, sprites and particles without loading a
 * single picture. Painter functions compute a colour for every pixel, mostly from signed distances
 * that Cover turns into soft edges, and Art holds the finished sprites for the builders to share.
 * The world objects stand under the main camera, the sky hangs on a canvas of the background
 * camera, and the widgets sit on a separate canvas. There BuildPanel stacks its rows at fixed
 * offsets from the panel's top, so a change to one row's height affects the offsets of those
 * below.
 */
#include "apps/roadmend/GalleryScene.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/resources/Sprite.h"
#include "engine/resources/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/world/Camera.h"
#include "engine/world/ParticleSystem.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/Tile.h"
#include "engine/world/Tilemap.h"

namespace roadmend {

using namespace engine;

namespace {

// Meadow palette.
const Color kGround = Color::Hex(0x7CC46A), kRoad = Color::Hex(0x4A4E5A),
            kAccent = Color::Hex(0xFFD166);
const Color kSkyTop = Color::Hex(0x8ED6FF), kSkyBottom = Color::Hex(0xD8F3FF);
const Color kInk = Color::Hex(0x23262E), kPanelGrey = Color::Hex(0xE9EDF2),
            kWindow = Color::Hex(0x1D2B53);

// ---- pictures drawn in code -------------------------------------------------------------------

using Painter = std::function<Color(float x, float y)>;  // pixel centre, rows top first

// Calls the painter once per pixel, at its centre, and stores four bytes for each in the order
// red, green, blue, alpha. The first pixel is sampled at (0.5, 0.5), which keeps shapes symmetric
// about the middle of the image.
std::shared_ptr<Sprite> Paint(int w, int h, float ppu, const Painter& paint) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Color c = paint(x + 0.5f, y + 0.5f);
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            // Clamping comes before the cast, because converting a float outside the byte's range
            // is undefined. The cast cuts off the fraction: 0.5 becomes 127.
            p[0] = static_cast<uint8_t>(Clamp01(c.r) * 255);
            p[1] = static_cast<uint8_t>(Clamp01(c.g) * 255);
            p[2] = static_cast<uint8_t>(Clamp01(c.b) * 255);
            p[3] = static_cast<uint8_t>(Clamp01(c.a) * 255);
        }
    auto sprite = std::make_shared<Sprite>(std::make_shared<Texture>(w, h, std::move(px)));
    // Sets the size in the world: 96 pixels at 96 per unit are one unit wide.
    sprite->pixelsPerUnit = ppu;
    return sprite;
}

// Coverage of a shape edge one pixel wide: 1 inside (d < 0), 0 outside.
float Cover(float signedDistance) {
    // A distance of -0.5 gives 1, 0 gives 0.5 and 0.5 gives 0, so the ramp is one pixel wide as
    // long as distances are measured in pixels.
    return Clamp01(0.5f - signedDistance);
}

// Signed distance to a box with its top-left corner at the origin, negative inside. The absolute
// values fold the four corners into one, and the box is shrunk by r and grown again to round it.
// For an 88 by 88 box with r = 36, the centre gives -8 - 36 = -44, the distance to the nearest
// side. r must not exceed half the shorter side.
float RoundedBoxDistance(float x, float y, float w, float h, float r) {
    const float qx = std::abs(x - w / 2) - (w / 2 - r), qy = std::abs(y - h / 2) - (h / 2 - r);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

Color WithAlpha(Color c, float a) {
    // Scales the alpha the colour already has instead of replacing it.
    return {c.r, c.g, c.b, c.a * a};
}

// Lays one colour over another, both with colour channels not multiplied by alpha. The weighted
// sum is therefore divided by the resulting alpha. A top alpha of 0.5 over an opaque colour gives
// an opaque, even mix of the two.
Color Over(Color top, Color below) {
    const float a = top.a + below.a * (1 - top.a);
    // Two fully transparent colours would make mix divide by zero.
    if (a <= 0) return Color::Clear();
    auto mix = [&](float t, float b) { return (t * top.a + b * below.a * (1 - top.a)) / a; };
    return {mix(top.r, below.r), mix(top.g, below.g), mix(top.b, below.b), a};
}

// White rounded card, sliced so its corners keep their radius at any size.
std::shared_ptr<Sprite> RoundedCard(int radius) {
    const int size = radius * 2 + 16;
    auto s = Paint(size, size, 100, [=](float x, float y) {
        return WithAlpha(Color::White(), Cover(RoundedBoxDistance(x, y, size, size, radius)));
    });
    // The border reaches 4 pixels past the curve, so the soft edge of a corner is not stretched.
    // For radius 36 the image is 88 wide and the borders take 40 on each side, which leaves 8
    // pixels in the middle to stretch.
    const float b = radius + 4.0f;
    s->border = {b, b, b, b};
    return s;
}

std::shared_ptr<Sprite> Disc(int size) {
    // The + 1 draws the circle one pixel smaller than the image allows, radius 31 for size 64, so
    // its soft edge is not cut off at the border.
    return Paint(size, size, 100, [=](float x, float y) {
        return WithAlpha(Color::White(),
                         Cover(std::hypot(x - size / 2.0f, y - size / 2.0f) - size / 2.0f + 1));
    });
}

// Projects the point on the line from a to b and clamps the position t to the segment, so points
// beyond an end are measured to that end. This is what rounds the ends of a stroke. The two ends
// must differ, because the squared length is a divisor.
float SegmentDistance(float px, float py, float ax, float ay, float bx, float by) {
    const float dx = bx - ax, dy = by - ay;
    const float t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

std::shared_ptr<Sprite> CheckMark() {
    // Two strokes meet at (27, 47), the low point of the mark as y runs downwards. The smaller of
    // the two distances joins them into one shape without a seam.
    return Paint(64, 64, 100, [](float x, float y) {
        const float d =
            std::min(SegmentDistance(x, y, 14, 34, 27, 47), SegmentDistance(x, y, 27, 47, 51, 18));
        // Subtracting 5 makes everything within 5 pixels of the line part of the mark, so the
        // strokes are 10 wide.
        return WithAlpha(kInk, Cover(d - 5));
    });
}

// A road curve joining the bottom and right edges, with a marker in the top-left corner so that a
// turned or mirrored tile is easy to tell apart.
std::shared_ptr<Sprite> RoadCurveTile() {
    constexpr int n = 96;
    return Paint(n, n, n, [](float x, float y) {
        // The road is a ring around the bottom-right corner. Its centre line has radius 48 and so
        // crosses the bottom and right edges at their midpoints, where a neighbouring tile can
        // join it. With a half width of 21.12 the road runs from radius 26.88 to 69.12.
        const float band = std::abs(std::hypot(x - n, y - n) - n / 2.0f) - n * 0.22f;
        Color c = Over(WithAlpha(kRoad, Cover(band)), kGround);
        const float kerb =
            std::abs(std::abs(std::hypot(x - n, y - n) - n / 2.0f) - n * 0.22f) - 1.5f;
        c = Over(WithAlpha(Color::White(), Cover(kerb)), c);
        // The marker's centre lies about 113 pixels from the ring's centre, well outside the road,
        // so it stays on plain ground.
        return Over(WithAlpha(kAccent, Cover(std::hypot(x - 16, y - 16) - 9)), c);
    });
}

// Top-down car, front at the top.
std::shared_ptr<Sprite> Car(Color body) {
    constexpr int w = 44, h = 76;
    // At 96 pixels per unit the car is about 0.46 by 0.79 units and fits inside one tile.
    return Paint(w, h, 96, [=](float x, float y) {
        Color c = WithAlpha(body, Cover(RoundedBoxDistance(x, y, w, h, 14)));
        // Subtracting from x and y moves the box's origin: this window covers x 6 to 38 and y 14
        // to 32, and the rear one x 8 to 36 and y 54 to 64.
        const float glass = RoundedBoxDistance(x - 6, y - 14, w - 12, 18, 5);
        c = Over(WithAlpha(kWindow, Cover(glass)), c);
        const float rear = RoundedBoxDistance(x - 8, y - 54, w - 16, 10, 4);
        return Over(WithAlpha(kWindow, Cover(rear)), c);
    });
}

std::shared_ptr<Sprite> VerticalGradient(Color top, Color bottom) {
    // The colour depends on y alone, so four columns are enough for any width. Sampling at pixel
    // centres takes t from about 0.008 to 0.992, just short of the two end colours.
    return Paint(4, 64, 100, [=](float, float y) {
        const float t = y / 64;
        return Color{LerpF(top.r, bottom.r, t), LerpF(top.g, bottom.g, t),
                     LerpF(top.b, bottom.b, t), 1};
    });
}

// The member initialisers paint each picture when an Art is constructed, so one object is made per
// scene and handed on by reference.
struct Art {
    std::shared_ptr<Sprite> card = RoundedCard(36), disc = Disc(64), check = CheckMark(),
                            tile = RoadCurveTile();
    std::shared_ptr<Sprite> sky = VerticalGradient(kSkyTop, kSkyBottom);
    std::shared_ptr<Sprite> redCar = Car(Color::Hex(0xE63946)), blueCar = Car(Color::Hex(0x4D96FF));
    std::shared_ptr<Sprite> yellowCar = Car(kAccent);
};

// ---- UI helpers -------------------------------------------------------------------------------

// A rectangle hanging from its parent's top edge: `x` from the parent's centre, `y` down from the
// top.
RectTransform* TopBox(const std::string& name, SceneObject* parent, float x, float y, float w,
                      float h) {
    RectTransform* rt = RectTransform::CreateObject(name, parent);
    // With both anchors on one point, sizeDelta is the box's full size. The pivot at the top
    // centre makes y the distance to the top edge, negated because UI coordinates grow upwards: y
    // = 130 with h = 160 covers 130 to 290 below the parent's top.
    rt->anchorMin = rt->anchorMax = {0.5f, 1};
    rt->pivot = {0.5f, 1};
    rt->anchoredPosition = {x, -y};
    rt->sizeDelta = {w, h};
    return rt;
}

RectTransform* Fill(const std::string& name, SceneObject* parent, float inset = 0) {
    RectTransform* rt = RectTransform::CreateObject(name, parent);
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    // With the anchors on the parent's corners, sizeDelta is the difference from the parent's
    // size. An inset of 24 makes the box 48 narrower and 48 lower than its parent.
    rt->sizeDelta = {-2 * inset, -2 * inset};
    return rt;
}

Text* Label(SceneObject* parent, const std::string& words, int size, Color color, TextAnchor align,
            FontStyle style = FontStyle::Normal) {
    // The text gets a child object of its own, as the parent often carries an Image already, and
    // it is aligned within the parent's full area.
    auto* text = Fill("Text", parent)->gameObject()->AddComponent<Text>();
    text->text = words;
    text->fontSize = size;
    text->color = color;
    text->alignment = align;
    text->fontStyle = style;
    return text;
}

// The card sprite is white, so the tint given here is the colour that shows. Slicing lets one
// sprite serve as button, field, track and panel.
Image* Card(SceneObject* object, const Art& art, Color color) {
    auto* image = object->AddComponent<Image>();
    image->sprite = art.card;
    image->type = Image::Type::Sliced;
    image->color = color;
    return image;
}

void SoftShadow(SceneObject* object) {
    auto* shadow = object->AddComponent<Shadow>();
    shadow->effectColor = {0, 0, 0, 0.15f};
    shadow->effectDistance = {0, -6};
}

Button* MakeButton(SceneObject* parent, const Art& art, const std::string& name,
                   const std::string& words, Color fill) {
    RectTransform* rt = RectTransform::CreateObject(name, parent);
    // Three buttons of 280 with two gaps of 40 take 920 of the 940 units in the row that
    // BuildButtons makes.
    rt->sizeDelta = {280, 160};
    Image* image = Card(rt->gameObject(), art, fill);
    SoftShadow(rt->gameObject());
    auto* button = rt->gameObject()->AddComponent<Button>();
    // Ties the button's states to the card, so disabling the button changes the card's look.
    button->targetGraphic = image;
    Label(rt->gameObject(), words, 56, kInk, TextAnchor::MiddleCenter, FontStyle::Bold);
    return button;
}

Toggle* MakeToggle(SceneObject* parent, const Art& art, const std::string& name,
                   const std::string& words, bool on) {
    RectTransform* rt = RectTransform::CreateObject(name, parent);
    rt->sizeDelta = {300, 100};
    RectTransform* box = RectTransform::CreateObject("Background", rt->gameObject());
    box->anchorMin = box->anchorMax = {0, 0.5f};
    box->pivot = {0, 0.5f};
    box->sizeDelta = {84, 84};
    Image* back = Card(box->gameObject(), art, kPanelGrey);
    // An inset of 10 inside the 84-unit box leaves 64 by 64 for the mark.
    auto* mark = Fill("Checkmark", box->gameObject(), 10)->gameObject()->AddComponent<Image>();
    mark->sprite = art.check;
    mark->preserveAspect = true;
    RectTransform* label = RectTransform::CreateObject("Label", rt->gameObject());
    label->anchorMin = {0, 0};
    label->anchorMax = {1, 1};
    // The label starts 104 from the left: the box's 84 and a gap of 20. The right edge follows the
    // toggle's width.
    label->SetOffsetMin({104, 0});
    label->SetOffsetMax({0, 0});
    auto* text = label->gameObject()->AddComponent<Text>();
    text->text = words;
    text->fontSize = 44;
    text->color = kInk;
    text->alignment = TextAnchor::MiddleLeft;
    auto* toggle = rt->gameObject()->AddComponent<Toggle>();
    toggle->targetGraphic = back;
    toggle->checkmark = mark;
    toggle->SetIsOnWithoutNotify(on);
    // The toggle shows or hides its mark when its value changes; this one starts as built.
    mark->SetEnabled(on);
    return toggle;
}

// Scrolls its view part-way on the first frame, once the layout knows the content's height, so
// the mask visibly cuts a row.
class ScrollPartWay : public Component {
  public:
    float position = 0.5f;
    void Start() override {
        // Without a ScrollRect on the same object this does nothing.
        if (auto* scroll = gameObject()->GetComponent<ScrollRect>())
            scroll->SetVerticalNormalizedPosition(position);
    }
};

// ---- the scene's parts ------------------------------------------------------------------------

void BuildCameras(const Art& art) {
    auto* back = SceneObject::Create("Background Camera");
    auto* backCam = back->AddComponent<Camera>();
    backCam->role = Camera::Role::Background;
    // A depth below the main camera's puts the sky behind the world.
    backCam->depth = -1;
    backCam->backgroundColor = kSkyBottom;

    auto* canvasObject = SceneObject::Create("Background Canvas");
    auto* rt = RectTransform::Ensure(canvasObject);
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
    auto* canvas = canvasObject->AddComponent<Canvas>();
    // Tying the canvas to the background camera is what keeps the sky behind tiles and cars; an
    // overlay canvas would cover them.
    canvas->renderMode = Canvas::RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = backCam;
    // The sky fills the whole screen, so it is kept out of pointer handling here and again through
    // raycastTarget.
    canvas->receivesEvents = false;
    canvasObject->AddComponent<CanvasScaler>();
    auto* sky = Fill("Sky", canvasObject)->gameObject()->AddComponent<Image>();
    sky->sprite = art.sky;
    sky->raycastTarget = false;

    auto* main = SceneObject::Create("Main Camera");
    // The tiles fill columns -2 to 2 and so span x from -2 to 3, whose middle is 0.5.
    main->transform().SetLocalPosition({0.5f, 0, -10});
    auto* cam = main->AddComponent<Camera>();
    // This is half the height of the view, so 10 units are visible from top to bottom. On a 1080
    // by 1920 screen that makes 5.625 units across, enough for the five columns.
    cam->orthographicSize = 5;
}

// Two rows of the same curve under every turn and mirror, so each reads differently.
void BuildTilemap(const Art& art) {
    auto* grid = SceneObject::Create("Grid");
    auto* map = grid->AddComponent<Tilemap>();
    struct Placement {
        int x, y;
        float degrees;
        bool mirrored;
        Color color;
    };
    // The four quarter turns come first, then the same four mirrored, running over into the second
    // row. The last two are unturned and differ only in tint.
    const Placement placements[] = {
        {-2, 3, 0, false, Color::White()},      {-1, 3, 90, false, Color::White()},
        {0, 3, 180, false, Color::White()},     {1, 3, 270, false, Color::White()},
        {2, 3, 0, true, Color::White()},        {-2, 2, 90, true, Color::White()},
        {-1, 2, 180, true, Color::White()},     {0, 2, 270, true, Color::White()},
        {1, 2, 0, false, Color::Hex(0xB0B0B0)}, {2, 2, 0, false, Color::Hex(0xFFC0C0)},
    };
    for (const Placement& p : placements) {
        // Tint and transform are stored in the tile, so each cell needs a tile of its own, while
        // the sprite is the same for all of them.
        auto tile = std::make_shared<Tile>();
        tile->sprite = art.tile;
        tile->color = p.color;
        // Mirroring is a scale of -1 along x, combined with the turn in a single matrix.
        tile->transform = Matrix2D::TRS({0, 0}, p.degrees, {p.mirrored ? -1.0f : 1.0f, 1});
        tile->flags = TileFlags::LockAll;
        map->SetTile({p.x, p.y, 0}, tile);
    }
}

void BuildSprites(const Art& art) {
    struct Placement {
        const char* name;
        // Points into the Art passed in, which has to live as long as the table is used.
        const std::shared_ptr<Sprite>* sprite;
        Vec2 at;
        float degrees;
        int order;
        Color color;
        bool flipY;
    };
    // The first three cars stand 0.3 apart, less than a car's width, so they overlap and show the
    // sorting order: blue with 2 lies over yellow with 1, although yellow is created later. The
    // others show a turn, a faded tint and a vertical flip.
    const Placement cars[] = {
        {"Car Red", &art.redCar, {-1.4f, 1.4f}, 0, 0, Color::White(), false},
        {"Car Blue", &art.blueCar, {-1.1f, 1.2f}, 0, 2, Color::White(), false},
        {"Car Yellow", &art.yellowCar, {-0.8f, 1.0f}, 0, 1, Color::White(), false},
        {"Car Turned", &art.redCar, {0.3f, 1.2f}, -30, 0, Color::White(), false},
        {"Car Faded", &art.blueCar, {1.0f, 1.2f}, 0, 0, {1, 1, 1, 0.45f}, false},
        {"Car Upside Down", &art.yellowCar, {1.7f, 1.2f}, 0, 0, Color::White(), true},
    };
    for (const Placement& p : cars) {
        auto* o = SceneObject::Create(p.name);
        o->transform().SetLocalPosition({p.at.x, p.at.y, 0});
        o->transform().SetLocalRotation(p.degrees);
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = *p.sprite;
        r->sortingOrder = p.order;
        r->color = p.color;
        r->flipY = p.flipY;
    }
}

void BuildParticles() {
    auto* o = SceneObject::Create("Sparkles");
    o->transform().SetLocalPosition({2.6f, 1.2f, 0});
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->rateOverTime = 40;
    ps->startSpeedMin = 1.5f;
    ps->startSpeedMax = 4;
    ps->startSizeMin = 0.08f;
    ps->startSizeMax = 0.2f;
    ps->startLifetimeMin = 0.6f;
    ps->startLifetimeMax = 1.2f;
    ps->spread = 140;
    ps->startColor = kAccent;
    // Particles turn white and fade out completely, so none vanishes abruptly at the end of its
    // life.
    ps->colorEnd = {1, 1, 1, 0};
    ps->Play();
    // The burst fills the effect at once. The steady rate alone needs time to build up and then
    // keeps between 24 and 48 particles alive: 40 per second times 0.6 to 1.2 seconds.
    ps->Emit(50);
}

SceneObject* BuildOverlayCanvas() {
    auto* canvasObject = SceneObject::Create("Canvas");
    auto* rt = RectTransform::Ensure(canvasObject);
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
    canvasObject->AddComponent<Canvas>();
    canvasObject->AddComponent<CanvasScaler>();  // 1080 x 1920, all of it visible
    return canvasObject;
}

void BuildTitle(SceneObject* canvas) {
    RectTransform* title = TopBox("Title", canvas, 0, 40, 1000, 120);
    Text* text = Label(title->gameObject(), "Widget Gallery", 96, Color::White(),
                       TextAnchor::MiddleCenter, FontStyle::Bold);
    // The shadow goes on the object that holds the Text, since the title box itself has nothing to
    // draw.
    auto* shadow = text->gameObject()->AddComponent<Shadow>();
    shadow->effectColor = {0, 0, 0, 0.35f};
    shadow->effectDistance = {0, -6};
}

void BuildButtons(SceneObject* panel, const Art& art) {
    RectTransform* row = TopBox("Buttons", panel, 0, 130, 940, 160);
    auto* layout = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    layout->spacing = 40;
    layout->childAlignment = TextAnchor::MiddleCenter;
    layout->childForceExpandWidth = true;
    MakeButton(row->gameObject(), art, "Play", "Play", kAccent);
    MakeButton(row->gameObject(), art, "Garage", "Garage", kPanelGrey);
    // MakeButton returns the button so that this one can be switched off, which shows the disabled
    // look beside the two active ones.
    MakeButton(row->gameObject(), art, "Locked", "Locked", kPanelGrey)->SetInteractable(false);
}

void BuildToggles(SceneObject* panel, const Art& art) {
    RectTransform* row = TopBox("Toggles", panel, 0, 330, 940, 100);
    auto* layout = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    layout->spacing = 20;
    layout->childAlignment = TextAnchor::MiddleLeft;
    // Easy and Hard share the group, so turning one on turns the other off, and exactly one of
    // them starts on. Music stays outside it and switches independently.
    auto* group = row->gameObject()->AddComponent<ToggleGroup>();
    MakeToggle(row->gameObject(), art, "Easy", "Easy", true)->SetGroup(group);
    MakeToggle(row->gameObject(), art, "Hard", "Hard", false)->SetGroup(group);
    MakeToggle(row->gameObject(), art, "Music", "음악", true);
}

void BuildInput(SceneObject* panel, const Art& art) {
    RectTransform* rt = TopBox("Stage Input", panel, 0, 470, 940, 110);
    Image* back = Card(rt->gameObject(), art, kPanelGrey);
    // Placeholder and typed text lie on the same area, 24 in from the card's edge, so they start
    // at the same point whichever is shown.
    RectTransform* area = Fill("Text Area", rt->gameObject(), 24);
    Text* placeholder = Label(area->gameObject(), "Type a stage number", 44, Color::Hex(0x8A909C),
                              TextAnchor::MiddleLeft);
    placeholder->gameObject()->SetName("Placeholder");
    Text* shown = Label(area->gameObject(), "", 44, kInk, TextAnchor::MiddleLeft);
    auto* input = rt->gameObject()->AddComponent<InputField>();
    input->targetGraphic = back;
    input->textComponent = shown;
    input->placeholder = placeholder;
    input->caretBlinkRate = 0;  // a steady caret, so every screenshot shows it
    // The text is set only after the field knows its text component and placeholder.
    input->SetText("Stage 12");
    input->ActivateInputField();
    // "Stage 12" has eight characters, so the caret stands after the last one. It is placed after
    // activation, which could otherwise move it.
    input->SetCaretPosition(8);
}

// The nesting matters: the content lies inside the masked viewport and is cut by it, while the
// scrollbar is a child of the outer view and stays whole.
void BuildScrollList(SceneObject* panel, const Art& art) {
    RectTransform* view = TopBox("Scroll View", panel, -150, 620, 640, 320);
    Card(view->gameObject(), art, Color::Hex(0xDDEBF7));
    RectTransform* viewport = Fill("Viewport", view->gameObject());
    // Keeps 44 units on the right free for the scrollbar, which takes 32 and stands 6 from the
    // edge.
    viewport->SetOffsetMax({-44, 0});
    Card(viewport->gameObject(), art, Color::Hex(0xDDEBF7));
    // The mask cuts to the shape of the viewport's card, and showMaskGraphic keeps that card
    // visible as the background.
    viewport->gameObject()->AddComponent<Mask>()->showMaskGraphic = true;

    RectTransform* content = RectTransform::CreateObject("Content", viewport->gameObject());
    // Anchored along the top edge with the pivot there too, so the list grows downwards when the
    // fitter sets its height. The zero height below is only a starting value.
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    content->pivot = {0.5f, 1};
    content->sizeDelta = {0, 0};
    auto* column = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    column->padding = {24, 24, 8, 8};
    column->childForceExpandHeight = false;
    auto* fitter = content->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    const char* rows[] = {"Stage 1 · 초원",    "Stage 2 · 과수원", "Stage 3 · 해안",
                          "Stage 4 · 사막",    "Stage 5 · 협곡",   "Stage 6 · 설원",
                          "Stage 7 · 얼음 밤", "Stage 8 · 도시",   "Stage 9 · 도시의 밤",
                          "Stage 10 · 피날레"};
    // Ten rows of 72 come to 720 units against a view of 320, so there is always something to
    // scroll.
    for (const char* words : rows) {
        RectTransform* row = RectTransform::CreateObject(words, content->gameObject());
        row->sizeDelta = {0, 72};
        auto* text = row->gameObject()->AddComponent<Text>();
        text->text = words;
        text->fontSize = 44;
        text->color = kInk;
        text->alignment = TextAnchor::MiddleLeft;
    }

    RectTransform* bar = RectTransform::CreateObject("Scrollbar", view->gameObject());
    bar->anchorMin = {1, 0};
    bar->anchorMax = {1, 1};
    bar->pivot = {1, 0.5f};
    // The bar is 24 shorter than the view and centred on its height, which leaves 12 free at each
    // end.
    bar->sizeDelta = {32, -24};
    bar->anchoredPosition = {-6, 0};
    Image* track = Card(bar->gameObject(), art, Color::Hex(0xB9C6D3));
    RectTransform* handle = Fill("Handle", bar->gameObject());
    Card(handle->gameObject(), art, Color::Hex(0x55596A));
    auto* scrollbar = bar->gameObject()->AddComponent<Scrollbar>();
    scrollbar->targetGraphic = track;
    scrollbar->handleRect = handle;
    scrollbar->direction = Scrollbar::Direction::BottomToTop;

    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->viewport = viewport;
    scroll->horizontal = false;
    scroll->verticalScrollbar = scrollbar;
    // Added here but acting only in Start, when the rows and the fitter have had their layout.
    view->gameObject()->AddComponent<ScrollPartWay>()->position = 0.62f;
}

void BuildImages(SceneObject* panel, const Art& art) {
    // The picture covers x 220 to 440, clear of the scroll list, which ends at 170. The dial below
    // it ends at 940, level with the bottom of the list.
    RectTransform* carBox = TopBox("Car Picture", panel, 330, 620, 220, 150);
    Card(carBox->gameObject(), art, kPanelGrey);
    auto* car = Fill("Car", carBox->gameObject(), 12)->gameObject()->AddComponent<Image>();
    car->sprite = art.redCar;
    car->preserveAspect = true;

    RectTransform* dial = TopBox("Radial", panel, 330, 790, 150, 150);
    auto* dialBack = dial->gameObject()->AddComponent<Image>();
    dialBack->sprite = art.disc;
    dialBack->color = kPanelGrey;
    auto* wipe = Fill("Fill", dial->gameObject())->gameObject()->AddComponent<Image>();
    wipe->sprite = art.disc;
    wipe->color = Color::Hex(0x2EC4B6);
    wipe->type = Image::Type::Filled;
    wipe->fillMethod = Image::FillMethod::Radial360;
    wipe->fillOrigin = 2;
    // 0.7 of a full turn is 252 degrees; the grey disc behind shows through in the rest.
    wipe->fillAmount = 0.7f;

    RectTransform* bar = TopBox("Progress", panel, 0, 975, 940, 56);
    Card(bar->gameObject(), art, kPanelGrey);
    // A sliced bar as long as the progress keeps its round ends (a filled image would cut them).
    RectTransform* fillRect = Fill("Fill", bar->gameObject());
    // Moving the right anchor to 0.65 makes the fill 611 of the bar's 940 units. The caption is
    // separate text and has to be changed together with this value.
    fillRect->anchorMax = {0.65f, 1};
    Card(fillRect->gameObject(), art, kAccent);
    // Created after the fill, so that it is drawn on top of it.
    Label(bar->gameObject(), "65 %", 34, kInk, TextAnchor::MiddleCenter, FontStyle::Bold);

    RectTransform* faded = TopBox("Faded Group", panel, 0, 1045, 940, 40);
    // The group's alpha applies to everything beneath it, so the label keeps its own full colour.
    faded->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Label(faded->gameObject(), "A canvas group at half alpha · small 34", 34, kInk,
          TextAnchor::MiddleCenter);
}

void BuildPanel(SceneObject* canvas, const Art& art) {
    // The panel ends at 1900 of the canvas's 1920 units. Inside, the rows run from the heading at
    // 24 to the faded line ending at 1085 of 1100, so there is little room for another row.
    RectTransform* panel = TopBox("Panel", canvas, 0, 800, 1000, 1100);
    Card(panel->gameObject(), art, Color::White());
    SoftShadow(panel->gameObject());
    RectTransform* heading = TopBox("Heading", panel->gameObject(), 0, 24, 940, 90);
    Label(heading->gameObject(), "한국어 텍스트: 길을 이어 주세요!", 56, kInk,
          TextAnchor::MiddleCenter, FontStyle::Bold);
    BuildButtons(panel->gameObject(), art);
    BuildToggles(panel->gameObject(), art);
    BuildInput(panel->gameObject(), art);
    BuildScrollList(panel->gameObject(), art);
    BuildImages(panel->gameObject(), art);
}

}  // namespace

void BuildGalleryScene() {
    // Painted once and kept until the function ends, which covers the pointers that BuildSprites
    // takes into it.
    const Art art;
    BuildCameras(art);
    BuildTilemap(art);
    BuildSprites(art);
    BuildParticles();
    SceneObject* canvas = BuildOverlayCanvas();
    BuildTitle(canvas);
    BuildPanel(canvas, art);
}

}  // namespace roadmend
