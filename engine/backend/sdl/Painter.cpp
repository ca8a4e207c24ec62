/*
 * In a probe, a draw call folds its arguments into the fingerprint; otherwise it turns logical
 * coordinates into window pixels and renders. With copies set, DrawTexture and DrawSliced ask
 * SoftwareCopies for a picture already scaled and tinted; when none comes back, DrawTexture draws
 * directly and DrawSliced leaves the work to its caller. The clip stack is kept up during a probe
 * too, so IsClippedAway answers alike in both passes. Clear empties that stack, so it belongs at
 * the start of a frame, before any PushClip.
 */
#include "engine/backend/sdl/Painter.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

namespace {
// Rounds to the nearest step: 0.5 becomes 127.5 and then 128.
Uint8 ToByte(float v) {
    return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f));
}

// Rounds outward, so a partly covered pixel counts as inside: x = 10.2 with width 5.5 spans 10 to
// 16, a width of 6.
SDL_Rect ToPixels(const Rect& r) {
    const int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
    const int x1 = static_cast<int>(std::ceil(r.x + r.width)),
              y1 = static_cast<int>(std::ceil(r.y + r.height));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Upright pieces end on whole pixels, each edge rounded once, so pieces that share an edge (the
// parts of a sliced image) neither overlap nor leave a gap.
SDL_FRect Snapped(Vec2 topLeft, Vec2 bottomRight) {
    // The size is the difference of rounded edges, not a rounded size: two pieces meeting at 10.5
    // both put that edge at 11.
    const float x0 = std::round(topLeft.x), y0 = std::round(topLeft.y);
    return {x0, y0, std::round(bottomRight.x) - x0, std::round(bottomRight.y) - y0};
}

// Without an overlap the result has no size, and cutting it again stays empty, so clips nested
// inside a closed one stay closed.
SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect r{0, 0, 0, 0};
    if (!SDL_IntersectRect(&a, &b, &r)) return {a.x, a.y, 0, 0};
    return r;
}
}  // namespace

void Painter::BeginProbe() {
    _probing = true;
    _fingerprint = 14695981039346656037ull;  // FNV-1a
}

uint64_t Painter::EndProbe() {
    _probing = false;
    return _fingerprint;
}

void Painter::MixBytes(const void* data, size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    // The order of the bytes matters, so the same calls in another order give another sum. The
    // multiplication wraps at 64 bits by design.
    for (size_t i = 0; i < size; ++i) _fingerprint = (_fingerprint ^ bytes[i]) * 1099511628211ull;
}

// Values are hashed as raw bytes, so a texture counts by its address. The operation goes in first
// to tell apart calls with equal arguments.
template <typename... T>
bool Painter::Probed(Op op, const T&... values) {
    if (!_probing) return false;
    MixBytes(&op, sizeof op);
    (MixBytes(&values, sizeof values), ...);
    return true;
}

SDL_Color Painter::ToSdl(Color c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

void Painter::Clear(Color color) {
    // Done before the probe check, so a probe and a real pass both start with an empty stack.
    _clips.clear();
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(_renderer, &outW, &outH);
    // The output size is hashed as well, so a resized target counts as a change even if the
    // viewport stays the same.
    if (Probed(Op::Clear, color, _box.viewport(), outW, outH)) return;
    // A clip left from earlier drawing would cut the fill below; ApplyClip sets it again at the
    // end.
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    const SDL_Color c = ToSdl(color);
    const SDL_Rect view = ToPixels(_box.viewport());
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    if (view.x <= 0 && view.y <= 0 && view.x + view.w >= w && view.y + view.h >= h) {
        // No bars: one pass over the target.
        SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, 255);
        SDL_RenderClear(_renderer);
    } else {
        // The whole target goes black first and the logical screen is filled over it, which leaves
        // the bars black.
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
        SDL_RenderClear(_renderer);
        SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, 255);
        SDL_RenderFillRect(_renderer, &view);
    }
    ApplyClip();
}

void Painter::FillRect(const Rect& logical, Color color) {
    if (color.a <= 0 || Probed(Op::Fill, logical, color)) return;
    const SDL_Color c = ToSdl(color);
    const SDL_FRect r =
        Snapped(_box.ToWindow(Vec2{logical.x, logical.y}),
                _box.ToWindow(Vec2{logical.x + logical.width, logical.y + logical.height}));
    if (r.w <= 0 || r.h <= 0) return;
    // An opaque colour needs no blending, so the pixels are simply overwritten.
    SDL_SetRenderDrawBlendMode(_renderer, c.a < 255 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(_renderer, &r);
}

void Painter::FillQuad(const Quad& quad, Color color) {
    if (color.a <= 0 || Probed(Op::FillQuad, quad, color)) return;
    // Upright quads go to FillRect for its whole-pixel edges. In a probe the call has already
    // returned, so it is not hashed twice.
    if (IsUpright(quad)) {
        FillRect({quad[0].x, quad[0].y, quad[1].x - quad[0].x, quad[3].y - quad[0].y}, color);
        return;
    }
    const SDL_Color c = ToSdl(color);
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = _box.ToWindow(quad[i]);
        v[i] = {{p.x, p.y}, c, {0, 0}};
    }
    // Two triangles sharing the diagonal from corner 0 to corner 2; this relies on the corner
    // order of Quad.
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(_renderer, nullptr, v, 4, kIndices, 6);
}

void Painter::DrawTexture(SDL_Texture* texture, const SDL_Rect& source, const Rect& logical,
                          Color color) {
    DrawTexture(texture, source, QuadOf(logical), color);
}

void Painter::DrawTexture(SDL_Texture* texture, const SDL_Rect& source, const Quad& quad,
                          Color color) {
    if (!texture || color.a <= 0 || source.w <= 0 || source.h <= 0) return;
    if (Probed(Op::Texture, texture, source, quad, color)) return;
    const SDL_Color c = ToSdl(color);
    // False means no copy could be had, and the picture is drawn directly below.
    if (_copies && DrawFromCopy(texture, source, quad, c)) return;
    if (IsUpright(quad)) {
        const SDL_FRect dst = Snapped(_box.ToWindow(quad[0]), _box.ToWindow(quad[2]));
        if (dst.w <= 0 || dst.h <= 0) return;
        SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture, c.a);
        SDL_RenderCopyF(_renderer, texture, &source, &dst);
        return;
    }
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    if (tw <= 0 || th <= 0) return;
    // SDL_RenderGeometry wants texture coordinates from 0 to 1: a source at x = 64, 32 wide, in a
    // texture 128 wide gives u0 = 0.5 and u1 = 0.75.
    const float u0 = static_cast<float>(source.x) / tw, v0 = static_cast<float>(source.y) / th;
    const float u1 = static_cast<float>(source.x + source.w) / tw,
                v1 = static_cast<float>(source.y + source.h) / th;
    const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = _box.ToWindow(quad[i]);
        v[i] = {{p.x, p.y}, c, uv[i]};
    }
    // A texture keeps its modulation between calls. An earlier upright draw may have left a tint,
    // so it is reset and the vertex colours alone tint the picture.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(_renderer, texture, v, 4, kIndices, 6);
}

void Painter::DrawQuads(SDL_Texture* texture, const SDL_Rect& source,
                        const std::vector<Quad>& quads, const std::vector<Color>& colors) {
    // Quads without a colour, or colours without a quad, are left out.
    const size_t n = std::min(quads.size(), colors.size());
    if (!texture || n == 0 || source.w <= 0 || source.h <= 0) return;
    // The vectors' contents are hashed by hand; passing the vectors to Probed would hash their
    // internal pointers instead.
    if (_probing) {
        Probed(Op::Quads, texture, source);
        MixBytes(quads.data(), n * sizeof(Quad));
        MixBytes(colors.data(), n * sizeof(Color));
        return;
    }
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    if (tw <= 0 || th <= 0) return;
    const float u0 = static_cast<float>(source.x) / tw, v0 = static_cast<float>(source.y) / th;
    const float u1 = static_cast<float>(source.x + source.w) / tw,
                v1 = static_cast<float>(source.y + source.h) / th;
    const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    _batch.clear();
    _batchIndices.clear();
    for (size_t i = 0; i < n; ++i) {
        if (colors[i].a <= 0) continue;
        const SDL_Color c = ToSdl(colors[i]);
        // Taken from the batch size, not from i, because transparent quads are skipped. The second
        // quad kept starts at 4 and gets indices 4, 5, 6, 4, 6, 7.
        const int first = static_cast<int>(_batch.size());
        for (int k = 0; k < 4; ++k) {
            const Vec2 p = _box.ToWindow(quads[i][k]);
            _batch.push_back({{p.x, p.y}, c, uv[k]});
        }
        for (int k : {0, 1, 2, 0, 2, 3}) _batchIndices.push_back(first + k);
    }
    if (_batch.empty()) return;
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_RenderGeometry(_renderer, texture, _batch.data(), static_cast<int>(_batch.size()),
                       _batchIndices.data(), static_cast<int>(_batchIndices.size()));
}

// Indices must come in threes and stay within `vertices`. Without a texture the triangles are
// filled with `color` alone.
void Painter::DrawTriangles(SDL_Texture* texture, const std::vector<Vertex>& vertices,
                            const std::vector<int>& indices, Color color) {
    if (vertices.empty() || indices.empty() || color.a <= 0) return;
    if (_probing) {
        Probed(Op::Triangles, texture, color);
        MixBytes(vertices.data(), vertices.size() * sizeof(Vertex));
        MixBytes(indices.data(), indices.size() * sizeof(int));
        return;
    }
    const SDL_Color c = ToSdl(color);
    std::vector<SDL_Vertex> v;
    v.reserve(vertices.size());
    for (const Vertex& in : vertices) {
        const Vec2 p = _box.ToWindow(in.position);
        v.push_back({{p.x, p.y}, c, {in.uv.x, in.uv.y}});
    }
    if (texture) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    SDL_RenderGeometry(_renderer, texture, v.data(), static_cast<int>(v.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

void Painter::PushClip(const Rect& logical) {
    // The outermost clip is cut by the viewport, which keeps drawing out of the bars.
    const SDL_Rect outer = _clips.empty() ? ToPixels(_box.viewport()) : _clips.back();
    _clips.push_back(Intersect(outer, ToPixels(_box.ToWindow(logical))));
    // A probe changes the stack but leaves the renderer's clip alone.
    if (!Probed(Op::PushClip, _clips.back())) ApplyClip();
}

void Painter::PopClip() {
    // A pop on an empty stack changes nothing, and the viewport stays the clip.
    if (!_clips.empty()) _clips.pop_back();
    if (!Probed(Op::PopClip)) ApplyClip();
}

void Painter::ApplyClip() {
    const SDL_Rect r = _clips.empty() ? ToPixels(_box.viewport()) : _clips.back();
    SDL_RenderSetClipRect(_renderer, &r);
}

// Rounding outward errs towards visible: with a clip ending at 100 and scale 1, a rectangle
// starting at 99.5 still counts, one starting at 100 does not.
bool Painter::IsClippedAway(const Rect& logical) const {
    const SDL_Rect clip = _clips.empty() ? ToPixels(_box.viewport()) : _clips.back();
    const SDL_Rect r = ToPixels(_box.ToWindow(logical));
    return r.w <= 0 || r.h <= 0 || !SDL_HasIntersection(&clip, &r);
}

// Compares exactly, so even a slight turn fails, as do mirrored and zero-size quads.
bool Painter::IsUpright(const Quad& q) const {
    return q[0].y == q[1].y && q[2].y == q[3].y && q[0].x == q[3].x && q[1].x == q[2].x &&
           q[1].x > q[0].x && q[3].y > q[0].y;
}

// ex runs along the picture's top edge, ey down its left edge. A clockwise quarter turn gives,
// say, ex = (0, 10) and ey = (-10, 0), hence {true, false, true}. Only these two edges are tested,
// so the quad has to be a parallelogram.
bool Painter::AxisAligned(const Quad& q, Orientation& o, Vec2& min, Vec2& max) {
    constexpr float eps = 1e-3f;
    const Vec2 ex = q[1] - q[0], ey = q[3] - q[0];
    if (std::abs(ex.y) < eps && std::abs(ey.x) < eps) {
        o = {false, ex.x < 0, ey.y < 0};
    } else if (std::abs(ex.x) < eps && std::abs(ey.y) < eps) {
        o = {true, ex.y < 0, ey.x < 0};
    } else {
        return false;
    }
    min = max = q[0];
    for (const Vec2& p : q) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    return true;
}

// True means the picture is dealt with, including when it is too small to cover a pixel; false
// sends DrawTexture on to direct drawing.
bool Painter::DrawFromCopy(SDL_Texture* texture, const SDL_Rect& source, const Quad& quad,
                           SDL_Color c) {
    Quad window;
    for (int i = 0; i < 4; ++i) window[i] = _box.ToWindow(quad[i]);
    Orientation o;
    Vec2 min, max;
    if (!AxisAligned(window, o, min, max)) return DrawTurnedCopy(texture, source, window, c);
    const SDL_FRect dst = Snapped(min, max);
    const int w = static_cast<int>(dst.w), h = static_cast<int>(dst.h);
    if (w <= 0 || h <= 0) return true;
    // A picture shown at its own size, unturned and untinted, needs no copy and is drawn straight
    // from its texture.
    const bool plain = o.identity() && w == source.w && h == source.h && c.r == 255 && c.g == 255 &&
                       c.b == 255 && c.a == 255;
    SDL_Texture* drawn = plain ? texture : _copies->Get(texture, source, w, h, o, c);
    if (!drawn) return false;
    // The copy was requested with the tint, so modulating it again would apply the colour twice.
    SDL_SetTextureColorMod(drawn, 255, 255, 255);
    SDL_SetTextureAlphaMod(drawn, 255);
    const SDL_Rect whole{0, 0, w, h};
    SDL_RenderCopyF(_renderer, drawn, plain ? &source : &whole, &dst);
    return true;
}

// `q` is already in window pixels. The copy covers the turned picture's bounding box and is drawn
// upright at whole pixels.
bool Painter::DrawTurnedCopy(SDL_Texture* texture, const SDL_Rect& source, const Quad& q,
                             SDL_Color c) {
    Vec2 min = q[0], max = q[0];
    for (const Vec2& p : q) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    // One pixel of room for the soft edges.
    const int x0 = static_cast<int>(std::floor(min.x)) - 1,
              y0 = static_cast<int>(std::floor(min.y)) - 1;
    // With x from 10.3 to 20.6, x0 is 9 and w is 21 + 1 - 9 = 13, one spare pixel on each side.
    const int w = static_cast<int>(std::ceil(max.x)) + 1 - x0,
              h = static_cast<int>(std::ceil(max.y)) + 1 - y0;
    if (w <= 0 || h <= 0) return true;
    auto sixteenths = [](float v) { return static_cast<int>(std::lround(v * Turn::kUnit)); };
    // The two edges and the first corner describe the parallelogram. The corner is taken relative
    // to the copy, so a picture moved by whole pixels can ask for the same copy again.
    const Turn turn{sixteenths(q[1].x - q[0].x), sixteenths(q[1].y - q[0].y),
                    sixteenths(q[3].x - q[0].x), sixteenths(q[3].y - q[0].y),
                    sixteenths(q[0].x - x0),     sixteenths(q[0].y - y0)};
    SDL_Texture* copy = _copies->Get(texture, source, w, h, Orientation{}, c, Slices{}, turn);
    if (!copy) return false;
    const SDL_Rect whole{0, 0, w, h};
    const SDL_FRect dst{static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(w),
                        static_cast<float>(h)};
    SDL_RenderCopyF(_renderer, copy, &whole, &dst);
    return true;
}

bool Painter::DrawSliced(SDL_Texture* texture, const SDL_Rect& source, const SDL_Rect& border,
                         const Quad& quad, const Rect& drawnBorder, Color color, bool fillCenter) {
    // Checked before the probe: a caller told false draws the pieces itself, and those calls are
    // then hashed.
    if (!_copies || !texture || !IsUpright(quad)) return false;
    if (Probed(Op::Sliced, texture, source, border, quad, drawnBorder, color, fillCenter))
        return true;
    const SDL_FRect dst = Snapped(_box.ToWindow(quad[0]), _box.ToWindow(quad[2]));
    const int w = static_cast<int>(dst.w), h = static_cast<int>(dst.h);
    if (w <= 0 || h <= 0 || color.a <= 0) return true;
    const float k = _box.scale();
    // Border widths are rounded to whole window pixels: at scale 1.5, a border of 10 becomes 15
    // and one of 11 becomes 17.
    auto px = [k](float logical) { return static_cast<int>(std::lround(logical * k)); };
    const Slices slices{border.x,
                        border.y,
                        border.w,
                        border.h,
                        px(drawnBorder.x),
                        px(drawnBorder.y),
                        px(drawnBorder.width),
                        px(drawnBorder.height),
                        fillCenter};
    SDL_Texture* copy = _copies->Get(texture, source, w, h, Orientation{}, ToSdl(color), slices);
    // As above, false hands the nine pieces back to the caller.
    if (!copy) return false;
    const SDL_Rect whole{0, 0, w, h};
    SDL_RenderCopyF(_renderer, copy, &whole, &dst);
    return true;
}

// All four corners are mapped because a turned rectangle is no longer given by two of them. Their
// order has to match the texture coordinates and triangle indices used when drawing.
Quad Painter::QuadOf(const Matrix2D& m, const Rect& r) {
    return {m.Apply({r.x, r.y}), m.Apply({r.x + r.width, r.y}),
            m.Apply({r.x + r.width, r.y + r.height}), m.Apply({r.x, r.y + r.height})};
}

// For a turned quad the box is larger than the picture: corners (5, 0), (10, 5), (5, 10), (0, 5)
// give {0, 0, 10, 10}. IsClippedAway may therefore keep a quad of which only the empty box corner
// shows.
Rect Painter::BoundsOf(const Quad& q) {
    float x0 = q[0].x, x1 = q[0].x, y0 = q[0].y, y1 = q[0].y;
    for (const Vec2& p : q) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine::sdl
