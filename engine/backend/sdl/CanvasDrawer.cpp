/*
 * Turns a canvas into painter calls. Draw collects the canvas's graphics into _items and sends
 * each through DrawItem, which sets the clip, paints the shadow, then the graphic, then a caret if
 * the text belongs to a focused input. DrawGraphic picks the image or text path by the graphic's
 * type. Geometry stays in the graphic's own space, y up, until a matrix maps it to the screen, y
 * down. The focus ring comes last and reads the same _items, so it must follow the collecting.
 */
#include "engine/backend/sdl/CanvasDrawer.h"

#include <algorithm>
#include <cmath>

#include "engine/backend/sdl/ImageGeometry.h"
#include "engine/backend/sdl/SdlTextMeasurer.h"
#include "engine/backend/sdl/TextCache.h"
#include "engine/backend/sdl/TextShaper.h"
#include "engine/backend/sdl/TextureCache.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMeasurer.h"
#include "engine/ui/UiDrawList.h"

namespace engine::sdl {

namespace {
// A rectangle of own space (y up) as a picture quad on the screen.
Quad QuadOfLocal(const Matrix2D& m, const Rect& r) {
    // Corners run top left, top right, bottom right, bottom left as seen on the screen. With y up
    // the top edge is r.y + r.height, so {0, 0, 10, 4} gives (0,4), (10,4), (10,0), (0,0) before
    // the matrix.
    return {m.Apply({r.x, r.y + r.height}), m.Apply({r.x + r.width, r.y + r.height}),
            m.Apply({r.x + r.width, r.y}), m.Apply({r.x, r.y})};
}

// Rounds the edges and takes the size from them, so rectangles that share an edge still share it
// in whole pixels. With x 0.4 and width 1.2 the edges 0.4 and 1.6 become 0 and 2, a width of 2,
// where rounding the width alone would give 1.
SDL_Rect ToSdl(const Rect& r) {
    const int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
    return {x0, y0, static_cast<int>(std::lround(r.x + r.width)) - x0,
            static_cast<int>(std::lround(r.y + r.height)) - y0};
}

// True for a matrix that neither turns nor mirrors: d is negative because own space has y up and
// the screen y down. The comparison with 0 is exact, so the slightest rotation turns off the pixel
// snapping in DrawText.
bool Upright(const Matrix2D& m) {
    return m.b == 0 && m.c == 0 && m.a > 0 && m.d < 0;
}

// Screen length of one own unit along x. Being a length, it holds for rotated graphics too; the
// scale along y is not looked at.
float UnitScale(const Matrix2D& m) {
    return m.ApplyVector({1, 0}).Length();
}
}  // namespace

void CanvasDrawer::Draw(const Canvas& canvas, Painter& painter) {
    _items.clear();
    UiDrawList::Collect(canvas, _items);
    // List order is paint order: later items cover earlier ones.
    for (const UiDrawItem& item : _items) DrawItem(item, painter);
    DrawFocusRing(painter);
}

// Looks for the focused control's graphic among this canvas's items, so a canvas that does not
// show it draws no ring. The first matching item gets the ring and ends the search.
void CanvasDrawer::DrawFocusRing(Painter& painter) {
    // Dark outside a light line, so it reads on white cards and on bright buttons alike; in
    // canvas units, so it keeps its weight at every window size.
    constexpr float kGap = 6, kDark = 7, kLight = 3;
    static const Color kDarkColor = Color::Hex(0x1D2B53), kLightColor = Color::White();
    const EventSystem* events = EventSystem::existing();
    if (!events || !events->focusShown()) return;
    const Graphic* target = events->focused()->graphic();
    for (const UiDrawItem& item : _items) {
        if (item.graphic != target) continue;
        const Quad q = QuadOfLocal(item.screenMatrix, item.rect);
        // The box around all four corners, so a rotated control gets an upright ring that encloses
        // it.
        float left = q[0].x, top = q[0].y, right = left, bottom = top;
        for (const Vec2& corner : q) {
            left = std::min(left, corner.x), top = std::min(top, corner.y);
            right = std::max(right, corner.x), bottom = std::max(bottom, corner.y);
        }
        const float k = item.pixelScale;
        // `out` is how far the outer edge lies from the box and `width` how far the line reaches
        // back in. At a pixelScale of 2 the dark line starts 26 pixels out and is 14 thick, the
        // light one starts at 12 and is 6 thick, which leaves 6 pixels bare next to the control.
        auto ring = [&](float out, float width, Color color) {
            const Rect r{left - out * k, top - out * k, right - left + 2 * out * k,
                         bottom - top + 2 * out * k};
            const float w = width * k;
            painter.FillRect({r.x, r.y, r.width, w}, color);
            painter.FillRect({r.x, r.y + r.height - w, r.width, w}, color);
            // The side bars stop short of the top and bottom bars, so no corner is painted twice.
            painter.FillRect({r.x, r.y + w, w, r.height - 2 * w}, color);
            painter.FillRect({r.x + r.width - w, r.y + w, w, r.height - 2 * w}, color);
        };
        // The ring is cut by the control's own mask, so it does not spill out of a masked area.
        if (item.clipped) painter.PushClip(item.clip);
        ring(kGap + kDark, kDark, kDarkColor);
        ring(kGap, kLight, kLightColor);
        if (item.clipped) painter.PopClip();
        return;
    }
}

// The clip goes on before the shadow and comes off after the caret, so one mask cuts all three.
// The early return stands before the push, which keeps pushes and pops paired.
void CanvasDrawer::DrawItem(const UiDrawItem& item, Painter& painter) {
    if (!item.graphic) return;
    if (item.clipped) painter.PushClip(item.clip);
    if (const Shadow* shadow = item.shadow) {
        Color c = shadow->effectColor;
        // A half transparent graphic with a half transparent shadow gets a shadow alpha of 0.5 *
        // 0.5 = 0.25, so the shadow fades out along with its graphic.
        if (shadow->useGraphicAlpha) c.a *= item.color.a;
        // Canvas units with y up, turned into screen pixels the way the canvas maps them.
        const Vec2 shift = item.canvas
                               ? item.canvas->canvasToScreen().ApplyVector(shadow->effectDistance)
                               : Vec2{shadow->effectDistance.x, -shadow->effectDistance.y};
        DrawGraphic(item, c, shift, painter);
    }
    DrawGraphic(item, item.color, {0, 0}, painter);
    if (auto* text = dynamic_cast<const Text*>(item.graphic))
        if (const InputField* input = FocusedInputOf(*text)) {
            // Set even if DrawCaret then finds the caret hidden, since the input still has the
            // focus. It stays set across canvases until TakeFocusedInputSeen clears it.
            _focusedInputSeen = true;
            DrawCaret(*input, painter);
        }
    if (item.clipped) painter.PopClip();
}

const InputField* CanvasDrawer::FocusedInputOf(const Text& text) {
    // The input sits on the text's object or one of the two above it (input / text area / text).
    const SceneObject* o = text.gameObject();
    // The input must name this very text as its textComponent; another text under the same input,
    // such as a label, gets no caret.
    for (int depth = 0; o && depth < 3; ++depth, o = o->parent())
        for (const auto& c : o->components())
            if (auto* input = dynamic_cast<const InputField*>(c.get()))
                if (input->enabled() && input->isFocused() && input->textComponent.get() == &text)
                    return input;
    return nullptr;
}

void CanvasDrawer::DrawGraphic(const UiDrawItem& item, Color color, Vec2 shift, Painter& painter) {
    if (color.a <= 0) return;
    // The shift is applied after the item's matrix, so it is in screen pixels and the graphic's
    // own rotation or scale does not bend it.
    const Matrix2D toScreen = Matrix2D{1, 0, 0, 1, shift.x, shift.y} * item.screenMatrix;
    if (auto* image = dynamic_cast<const Image*>(item.graphic))
        DrawImage(*image, item.rect, toScreen, color, painter);
    else if (auto* text = dynamic_cast<const Text*>(item.graphic))
        DrawText(*text, toScreen, color, painter);
}

void CanvasDrawer::DrawImage(const Image& image, const Rect& rect, const Matrix2D& toScreen,
                             Color color, Painter& painter) {
    const Rect area = image.type == Image::Type::Sliced ? rect : image.drawRect();
    if (area.width <= 0 || area.height <= 0) return;
    // Tested before the texture is asked for, so an image out of sight costs no lookup in the
    // texture cache.
    if (painter.IsClippedAway(QuadOfLocal(toScreen, area))) return;
    const Sprite* sprite = image.sprite.get();
    SDL_Texture* texture = sprite ? _textures.Get(sprite->texture) : nullptr;
    if (!texture) {
        // No picture: the rectangle in the image's colour.
        painter.FillQuad(QuadOfLocal(toScreen, area), color);
        return;
    }
    // `source` is in texture pixels, `where` in the image's own space.
    auto piece = [&](const Rect& source, const Rect& where) {
        painter.DrawTexture(texture, ToSdl(source), QuadOfLocal(toScreen, where), color);
    };
    switch (image.type) {
        case Image::Type::Simple:
            piece(sprite->rect, area);
            break;
        case Image::Type::Sliced: {
            const SpriteBorder& px = sprite->border;
            // `px` cuts the sprite in its own pixels, while `fit` is how wide those borders are on
            // the target, in own units. A fitted border of 8 at a scale of 1.5 covers 12 screen
            // pixels. The scales need abs because d is negative for an upright image.
            const SpriteBorder fit = ImageGeometry::Fit(image.slicedBorder(), area);
            const float sx = std::abs(toScreen.a), sy = std::abs(toScreen.d);
            const SDL_Rect border{static_cast<int>(px.left), static_cast<int>(px.top),
                                  static_cast<int>(px.right), static_cast<int>(px.bottom)};
            // When the painter declines, the same image is put together piece by piece below.
            if (painter.DrawSliced(texture, ToSdl(sprite->rect), border,
                                   QuadOfLocal(toScreen, area),
                                   {fit.left * sx, fit.top * sy, fit.right * sx, fit.bottom * sy},
                                   color, image.fillCenter))
                break;
            for (const ImagePiece& p :
                 ImageGeometry::Sliced(*sprite, area, image.slicedBorder(), image.fillCenter))
                piece(p.source, p.area);
            break;
        }
        case Image::Type::Filled: {
            // A straight fill cuts the source and the target together, so the picture is uncovered
            // and not squeezed. An empty result draws nothing.
            if (image.fillMethod != Image::FillMethod::Radial360) {
                const ImagePiece p = ImageGeometry::Filled(
                    sprite->rect, area, image.fillMethod == Image::FillMethod::Vertical,
                    image.fillOrigin, image.fillAmount);
                if (p.area.width > 0 && p.area.height > 0) piece(p.source, p.area);
                break;
            }
            const ImageFan fan = ImageGeometry::Radial(area, image.fillOrigin, image.fillAmount,
                                                       image.fillClockwise);
            if (fan.points.size() < 2) break;
            // Triangles take texture coordinates as fractions of the whole texture, so its size is
            // needed, and a zero size must not reach the division.
            int tw = 0, th = 0;
            SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
            if (tw <= 0 || th <= 0) break;
            const Rect& s = sprite->rect;
            // From a fraction of the sprite to a fraction of the texture: a sprite at x 64, 32
            // wide, in a texture 128 wide maps 0.5 to (64 + 16) / 128 = 0.625.
            auto uvOf = [&](Vec2 uv) {
                return Vec2{(s.x + uv.x * s.width) / tw, (s.y + uv.y * s.height) / th};
            };
            // Vertex 0 is the centre, so fan point i is vertex i + 1. Three points give the
            // triangles (0,1,2) and (0,2,3).
            std::vector<Painter::Vertex> vertices{{toScreen.Apply(fan.center), uvOf(fan.centerUv)}};
            std::vector<int> indices;
            for (size_t i = 0; i < fan.points.size(); ++i) {
                vertices.push_back({toScreen.Apply(fan.points[i]), uvOf(fan.uvs[i])});
                if (i > 0)
                    indices.insert(indices.end(),
                                   {0, static_cast<int>(i), static_cast<int>(i + 1)});
            }
            painter.DrawTriangles(texture, vertices, indices, color);
            break;
        }
    }
}

void CanvasDrawer::DrawText(const Text& text, const Matrix2D& toScreen, Color color,
                            Painter& painter) {
    const TextLayout layout = text.Layout();
    if (layout.lines.empty()) return;
    const float unitScale = UnitScale(toScreen);
    // Rasterised at the pixels it covers in the window, so it stays sharp in a large window.
    const float pixelsPerUnit = unitScale * painter.letterbox().scale();
    if (pixelsPerUnit <= 0) return;
    // The key holds no colour; that is applied when the texture is drawn, so a shadow and its text
    // ask for the same picture. At a unit scale of 1.5 and a letterbox scale of 2, a font size of
    // 20 is rendered at 60 pixels.
    TextKey key;
    key.style = SdlTextMeasurer::StyleFor(
        text.font.get(), text.fontStyle,
        std::max(1, static_cast<int>(std::lround(layout.fontSize * pixelsPerUnit))));
    for (const auto& line : layout.lines) key.lines.push_back(line.text);
    const RenderedText& shown = _texts.Get(text, key);
    if (!shown.texture) return;
    const float hFraction = HorizontalFraction(text.alignment);
    const bool upright = Upright(toScreen);
    const float boxScale = painter.letterbox().scale();
    for (size_t i = 0; i < layout.lines.size() && i < shown.lineRects.size(); ++i) {
        const SDL_Rect& px = shown.lineRects[i];
        if (px.w <= 0) continue;
        const TextLine& line = layout.lines[i];
        const float w = px.w / pixelsPerUnit, h = px.h / pixelsPerUnit;
        // The picture is centred on where the UI measured the line, whatever its own width.
        const float x = line.origin.x + (line.width - w) * hFraction;
        // The line's origin is its top, so its lower edge is h below, y being up.
        Quad quad = QuadOfLocal(toScreen, {x, line.origin.y - h, w, h});
        if (upright) {
            // Whole window pixels, one texel each: no blur from filtering.
            const Vec2 tl = {std::round(quad[0].x * boxScale) / boxScale,
                             std::round(quad[0].y * boxScale) / boxScale};
            // Sized so that the letterbox scale brings it back to exactly px.w by px.h window
            // pixels. At a scale of 1.5 a left edge of 10.5 is window pixel 15.75, snapped to 16,
            // which is 10.67 here.
            quad = Painter::QuadOf(Rect{tl.x, tl.y, px.w / boxScale, px.h / boxScale});
        }
        if (painter.IsClippedAway(quad)) continue;
        painter.DrawTexture(shown.texture, px, quad, color);
    }
}

void CanvasDrawer::DrawCaret(const InputField& input, Painter& painter) {
    if (!input.caretVisible()) return;
    const Text* text = input.textComponent.get();
    if (!text || !text->isActiveAndEnabled() || !text->rectTransform()) return;
    const TextLayout layout = text->Layout();
    const Matrix2D toScreen = text->rectTransform()->screenMatrix();
    const TextMeasurer& measure = TextMeasurer::Current();
    // A layout without a size or line height falls back to the text's own settings, so an empty
    // field still shows a caret of normal height.
    const int size = layout.fontSize > 0 ? layout.fontSize : text->fontSize;
    const float lineHeight =
        layout.lineHeight > 0
            ? layout.lineHeight
            : measure.LineHeight(text->font.get(), text->fontStyle, size) * text->lineSpacing;
    Vec2 top;
    if (layout.lines.empty()) {
        const Rect r = text->rectTransform()->rect();
        // Places the caret where a first line would stand. In a box 40 high with a line of 20 and
        // a fraction of 0.5, the top is 30 above the lower edge, leaving 10 on each side.
        top = {r.x + r.width * HorizontalFraction(text->alignment),
               r.y + r.height - (r.height - lineHeight) * VerticalFraction(text->alignment)};
    } else {
        // Walk the shown lines to the caret's character; a break's space or newline counts once.
        const std::vector<char32_t> all = TextShaper::Decode(input.text());
        // Counted in code points, not bytes, and clamped because the position may lie outside the
        // text. If the shown lines end before it, the caret stays at the end of the last one.
        int remaining = std::clamp(input.caretPosition(), 0, static_cast<int>(all.size()));
        size_t pos = 0;
        const TextLine* at = &layout.lines.back();
        std::string prefix = at->text;
        for (const TextLine& line : layout.lines) {
            const std::vector<char32_t> cps = TextShaper::Decode(line.text);
            const int n = static_cast<int>(cps.size());
            // A caret exactly at a line's end stays on that line, before the break. For "ab cd"
            // shown as "ab" and "cd" with the caret at 4, the first line takes 2 and the space 1,
            // which leaves 1: the prefix is "c" on the second line.
            if (remaining <= n) {
                at = &line;
                prefix.clear();
                for (int i = 0; i < remaining; ++i) TextShaper::Append(prefix, cps[i]);
                break;
            }
            remaining -= n;
            pos += n;
            // A line broken inside a word has no such character, so nothing is skipped there.
            if (pos < all.size() && (all[pos] == ' ' || all[pos] == '\n')) {
                --remaining;
                ++pos;
            }
        }
        top = {at->origin.x + measure.LineWidth(prefix, text->font.get(), text->fontStyle, size),
               at->origin.y};
    }
    const float unitScale = UnitScale(toScreen);
    // Divided by the scale so that the matrix brings it back to 2 on the screen: at a scale of 4
    // it is 0.5 units.
    const float width = unitScale > 0 ? 2.0f / unitScale : 2.0f;
    Color color = text->drawColor();
    painter.FillQuad(QuadOfLocal(toScreen, {top.x, top.y - lineHeight, width, lineHeight}), color);
}

}  // namespace engine::sdl
