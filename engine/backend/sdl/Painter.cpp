#include "engine/backend/sdl/Painter.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

namespace {
Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f)); }

SDL_Rect ToPixels(const Rect& r) {
    const int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
    const int x1 = static_cast<int>(std::ceil(r.x + r.width)), y1 = static_cast<int>(std::ceil(r.y + r.height));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Upright pieces end on whole pixels, each edge rounded once, so pieces that share an edge (the
// parts of a sliced image) neither overlap nor leave a gap.
SDL_FRect Snapped(Vec2 topLeft, Vec2 bottomRight) {
    const float x0 = std::round(topLeft.x), y0 = std::round(topLeft.y);
    return {x0, y0, std::round(bottomRight.x) - x0, std::round(bottomRight.y) - y0};
}

SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect r{0, 0, 0, 0};
    if (!SDL_IntersectRect(&a, &b, &r)) return {a.x, a.y, 0, 0};
    return r;
}
}  // namespace

SDL_Color Painter::ToSdl(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

void Painter::Clear(Color color) {
    _clips.clear();
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    SDL_RenderClear(_renderer);
    const SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, 255);
    const SDL_Rect view = ToPixels(_box.viewport());
    SDL_RenderFillRect(_renderer, &view);
    ApplyClip();
}

void Painter::FillRect(const Rect& logical, Color color) {
    if (color.a <= 0) return;
    const SDL_Color c = ToSdl(color);
    const SDL_FRect r = Snapped(_box.ToWindow(Vec2{logical.x, logical.y}),
                                _box.ToWindow(Vec2{logical.x + logical.width, logical.y + logical.height}));
    if (r.w <= 0 || r.h <= 0) return;
    SDL_SetRenderDrawBlendMode(_renderer, c.a < 255 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(_renderer, &r);
}

void Painter::FillQuad(const Quad& quad, Color color) {
    if (color.a <= 0) return;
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
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(_renderer, nullptr, v, 4, kIndices, 6);
}

void Painter::DrawTexture(SDL_Texture* texture, const SDL_Rect& source, const Rect& logical, Color color) {
    DrawTexture(texture, source, QuadOf(logical), color);
}

void Painter::DrawTexture(SDL_Texture* texture, const SDL_Rect& source, const Quad& quad, Color color) {
    if (!texture || color.a <= 0 || source.w <= 0 || source.h <= 0) return;
    const SDL_Color c = ToSdl(color);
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
    const float u0 = static_cast<float>(source.x) / tw, v0 = static_cast<float>(source.y) / th;
    const float u1 = static_cast<float>(source.x + source.w) / tw, v1 = static_cast<float>(source.y + source.h) / th;
    const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = _box.ToWindow(quad[i]);
        v[i] = {{p.x, p.y}, c, uv[i]};
    }
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(_renderer, texture, v, 4, kIndices, 6);
}

void Painter::DrawTriangles(SDL_Texture* texture, const std::vector<Vertex>& vertices, const std::vector<int>& indices,
                            Color color) {
    if (vertices.empty() || indices.empty() || color.a <= 0) return;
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
    const SDL_Rect outer = _clips.empty() ? ToPixels(_box.viewport()) : _clips.back();
    _clips.push_back(Intersect(outer, ToPixels(_box.ToWindow(logical))));
    ApplyClip();
}

void Painter::PopClip() {
    if (!_clips.empty()) _clips.pop_back();
    ApplyClip();
}

void Painter::ApplyClip() {
    const SDL_Rect r = _clips.empty() ? ToPixels(_box.viewport()) : _clips.back();
    SDL_RenderSetClipRect(_renderer, &r);
}

bool Painter::IsClippedAway(const Rect& logical) const {
    const SDL_Rect clip = _clips.empty() ? ToPixels(_box.viewport()) : _clips.back();
    const SDL_Rect r = ToPixels(_box.ToWindow(logical));
    return r.w <= 0 || r.h <= 0 || !SDL_HasIntersection(&clip, &r);
}

bool Painter::IsUpright(const Quad& q) const {
    return q[0].y == q[1].y && q[2].y == q[3].y && q[0].x == q[3].x && q[1].x == q[2].x && q[1].x > q[0].x &&
           q[3].y > q[0].y;
}

Quad Painter::QuadOf(const Matrix2D& m, const Rect& r) {
    return {m.Apply({r.x, r.y}), m.Apply({r.x + r.width, r.y}), m.Apply({r.x + r.width, r.y + r.height}),
            m.Apply({r.x, r.y + r.height})};
}

}  // namespace engine::sdl
