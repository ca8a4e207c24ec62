/*
 * Builds a solved road out of stretched copies of one pixel sprite, each a child object made by
 * Mark. Draw clears the old marks, lays a bar between consecutive path cells, then puts taps and
 * junction frames one sorting step higher. It keeps the cells and junctions for callers and for
 * the dump until the next Clear.
 */
#include "game/puzzle/RouteDrawing.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/resources/Sprite.h"
#include "engine/world/SpriteRenderer.h"
#include "game/rules/Board.h"
#include "game/rules/RoadHint.h"
#include "game/services/CachedResources.h"

namespace roadmend {

namespace {

constexpr const char* kPixelSprite = "Art/Sprites/UI/Common/pixel";
constexpr float kPixelUnits = 0.08f;  // the pixel sprite's size in world units
constexpr float kTapSize = 0.34f;
// A junction's frame sits just inside its cell, so frames of neighbours never touch.
constexpr float kFrameSize = 0.84f;
constexpr float kFrameWidth = 0.08f;
constexpr float kDiamond = 45.0f;
constexpr float kVertical = 90.0f;

engine::Vec3 CellCentre(int cell) {
    return {static_cast<float>(Board::XOf(cell)) + 0.5f,
            static_cast<float>(Board::YOf(cell)) + 0.5f, 0};
}

}  // namespace

RouteStyle RouteDrawing::Bold() {
    return {};
}

RouteStyle RouteDrawing::Faint() {
    RouteStyle style;
    // Warm and half clear: it reads over asphalt and its white dashes, and the tiles show through.
    style.road = {1.0f, 0.82f, 0.4f, 0.5f};
    style.roadWidth = 0.22f;
    style.showTaps = false;
    style.junction = {0.91f, 0.44f, 0.32f, 0.9f};  // the failure ribbon's red
    return style;
}

void RouteDrawing::Mark(const char* name, engine::Vec3 at, engine::Vec2 size, float degrees,
                        engine::Color color, int order) {
    engine::SceneObject* o = engine::SceneObject::Create(name, gameObject());
    o->transform().SetLocalPosition(at);
    o->transform().SetLocalRotation(degrees);
    // The size is in world units, so dividing by the sprite's own size gives the scale: a frame
    // bar of 0.84 by 0.08 is scaled 10.5 by 1.
    o->transform().SetLocalScale({size.x / kPixelUnits, size.y / kPixelUnits, 1});
    auto* r = o->AddComponent<engine::SpriteRenderer>();
    r->sprite = CachedResources::Load<engine::Sprite>(kPixelSprite);
    r->color = color;
    r->sortingOrder = order;
}

void RouteDrawing::Frame(engine::Vec3 centre, engine::Color color) {
    // Distance from the centre to the middle of a bar: (0.84 - 0.08) / 2 = 0.38. The bar's outer
    // edge is then at 0.42, half the frame size, and the bars overlap at the corners, so no gap is
    // left there.
    const float edge = (kFrameSize - kFrameWidth) / 2;
    const engine::Vec2 bar{kFrameSize, kFrameWidth};
    const int order = SORTING_ORDER + 1;
    Mark(JUNCTION, {centre.x, centre.y + edge, 0}, bar, 0, color, order);
    Mark(JUNCTION, {centre.x, centre.y - edge, 0}, bar, 0, color, order);
    Mark(JUNCTION, {centre.x - edge, centre.y, 0}, bar, kVertical, color, order);
    Mark(JUNCTION, {centre.x + edge, centre.y, 0}, bar, kVertical, color, order);
}

void RouteDrawing::Draw(const RoadHint& hint, const RouteStyle& style) {
    Clear();
    if (!gameObject()) return;
    // Each step joins a cell to the one before it, so a path of one cell or none draws no line.
    for (size_t k = 1; k < hint.path.size(); ++k) {
        const engine::Vec3 a = CellCentre(hint.path[k - 1]);
        const engine::Vec3 b = CellCentre(hint.path[k]);
        // Comparing floats exactly works here, because both centres are a whole number plus a
        // half.
        const bool vertical = a.x == b.x;
        // The added width carries the bar half a width past both centres, so two bars that meet at
        // a bend fill its corner. At the bold width of 0.12 a step of one cell is 1.12 long.
        const float length = std::fabs(vertical ? b.y - a.y : b.x - a.x) + style.roadWidth;
        Mark(STEP, {(a.x + b.x) / 2, (a.y + b.y) / 2, 0}, {length, style.roadWidth},
             vertical ? kVertical : 0.0f, style.road, SORTING_ORDER);
    }
    if (style.showTaps)
        for (int cell : hint.taps)
            Mark(TAP, CellCentre(cell), {kTapSize, kTapSize}, kDiamond, style.tap,
                 SORTING_ORDER + 1);
    for (int cell : hint.junctions) Frame(CellCentre(cell), style.junction);
    _cells = hint.path;
    _junctions = hint.junctions;
    _drawn = true;
}

void RouteDrawing::Clear() {
    _drawn = false;
    _cells.clear();
    _junctions.clear();
    engine::SceneObject* root = gameObject();
    if (!root) return;
    for (const auto& mark : root->children()) {
        // Switched off before it is destroyed, so a mark that is still listed as a child is
        // neither shown nor counted by AddToDump.
        mark->SetActive(false);
        engine::Destroy(mark.get());
    }
}

void RouteDrawing::AddToDump(nlohmann::json& dump, const std::string& path) const {
    int marks = 0;
    for (const auto& mark : gameObject()->children())
        if (mark->activeSelf()) ++marks;
    dump["routes"][path] = {
        {"drawn", _drawn}, {"marks", marks}, {"cells", _cells}, {"junctions", _junctions}};
}

}  // namespace roadmend
