/*
 * Writes single layout values into an engine::RectTransform and hands the same pointer back.
 * Anchor types pass through two small tables that turn an enumeration value into a minimum and a
 * maximum, the plain setters store straight into a field, and the edge setters go through
 * SetOffsetMin and SetOffsetMax, which take both coordinates at once. No state is kept between
 * calls, and the caller must pass a live rectangle.
 */
#include "tools/testconsole/RectLayoutExtension.h"

#include <stdexcept>
#include <string>

#include "engine/ui/RectTransform.h"

namespace Tavrel {

using engine::RectTransform;
using engine::Vec2;

namespace {

// Anchor minimum and maximum along one axis, by anchor type (x: left, centre, right, stretch;
// y: top, middle, bottom, stretch).
struct AnchorSpan {
    float min, max;
};
// Indexed by the numeric value of EAnchorTypeX, so the entries must keep the enumeration's order:
// RIGHT = 2 picks {1, 1}.
constexpr AnchorSpan kSpansX[] = {{0, 0}, {0.5f, 0.5f}, {1, 1}, {0, 1}};
// The y anchors count upwards from the bottom, so TOP = 0 picks {1, 1} and BOTTOM = 2 picks {0,
// 0}.
constexpr AnchorSpan kSpansY[] = {{1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 1}};

template <typename E, size_t N>
AnchorSpan SpanOf(const AnchorSpan (&spans)[N], E type, const char* name) {
    const auto index = static_cast<int32_t>(type);
    // The index stays signed so that a negative value cast to the enumeration is caught too: with
    // four entries, -1 and 4 both throw.
    if (index < 0 || index >= static_cast<int32_t>(N))
        throw std::out_of_range(std::string(name) + ": " + std::to_string(index));
    return spans[index];
}

}  // namespace

RectTransform* RectLayoutExtension::SetAnchorTypeX(RectTransform* r, EAnchorTypeX type) {
    // The lookup throws before either anchor is written, so a bad type leaves the rectangle as it
    // was.
    const AnchorSpan s = SpanOf(kSpansX, type, "EAnchorTypeX");
    r->anchorMin.x = s.min;
    r->anchorMax.x = s.max;
    return r;
}

RectTransform* RectLayoutExtension::SetAnchorTypeY(RectTransform* r, EAnchorTypeY type) {
    const AnchorSpan s = SpanOf(kSpansY, type, "EAnchorTypeY");
    r->anchorMin.y = s.min;
    r->anchorMax.y = s.max;
    return r;
}

RectTransform* RectLayoutExtension::SetAnchorMinX(RectTransform* r, float v) {
    r->anchorMin.x = v;
    return r;
}
RectTransform* RectLayoutExtension::SetAnchorMinY(RectTransform* r, float v) {
    r->anchorMin.y = v;
    return r;
}
RectTransform* RectLayoutExtension::SetAnchorMaxX(RectTransform* r, float v) {
    r->anchorMax.x = v;
    return r;
}
RectTransform* RectLayoutExtension::SetAnchorMaxY(RectTransform* r, float v) {
    r->anchorMax.y = v;
    return r;
}
RectTransform* RectLayoutExtension::SetPivotX(RectTransform* r, float v) {
    r->pivot.x = v;
    return r;
}
RectTransform* RectLayoutExtension::SetPivotY(RectTransform* r, float v) {
    r->pivot.y = v;
    return r;
}
RectTransform* RectLayoutExtension::SetAnchoredPositionX(RectTransform* r, float v) {
    r->anchoredPosition.x = v;
    return r;
}
RectTransform* RectLayoutExtension::SetAnchoredPositionY(RectTransform* r, float v) {
    r->anchoredPosition.y = v;
    return r;
}
RectTransform* RectLayoutExtension::SetSizeDeltaWidth(RectTransform* r, float v) {
    r->sizeDelta.x = v;
    return r;
}
RectTransform* RectLayoutExtension::SetSizeDeltaHeight(RectTransform* r, float v) {
    r->sizeDelta.y = v;
    return r;
}

RectTransform* RectLayoutExtension::SetOffsetLeft(RectTransform* r, float v) {
    // SetOffsetMin replaces the whole pair, so the current y is read back and passed along.
    r->SetOffsetMin({v, r->offsetMin().y});
    return r;
}
RectTransform* RectLayoutExtension::SetOffsetBottom(RectTransform* r, float v) {
    r->SetOffsetMin({r->offsetMin().x, v});
    return r;
}
RectTransform* RectLayoutExtension::SetOffsetRight(RectTransform* r, float v) {
    // offsetMax counts rightwards from the anchor, hence the change of sign: v = 10 stores -10.
    r->SetOffsetMax({-v, r->offsetMax().y});
    return r;
}
RectTransform* RectLayoutExtension::SetOffsetTop(RectTransform* r, float v) {
    r->SetOffsetMax({r->offsetMax().x, -v});
    return r;
}

}  // namespace Tavrel
