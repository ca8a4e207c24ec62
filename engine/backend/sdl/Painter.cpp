/*
 * Draws fills, textures, triangles and sliced images, given in logical coordinates, through the
 * letterbox and a stack of clips. Between BeginProbe and EndProbe the same calls draw nothing:
 * each is hashed along with the pixels it reaches and those it covers opaquely, and EndProbe turns
 * the ones still visible into a fingerprint and a list. While SetDirty's rectangles are in force,
 * Emit repeats a draw for each one it touches. With _copies present, pictures come from copies
 * prepared at their final size and tint where available, and are otherwise drawn directly. Probing
 * and drawing must choose the same copies for the probe to hold.
 */
#include "engine/backend/sdl/Painter.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

namespace {
// Rounds to the nearest step, so 0.5 becomes 128; values outside 0 to 1 are clamped first.
Uint8 ToByte(float v) {
    return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f));
}

// Grows outward to whole pixels so that no touched pixel is missed: x 10.2 with width 5 becomes 10
// to 16. Snapped, by contrast, rounds to the nearest edge and may shrink.
SDL_Rect ToPixels(const Rect& r) {
    const int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
    const int x1 = static_cast<int>(std::ceil(r.x + r.width)),
              y1 = static_cast<int>(std::ceil(r.y + r.height));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Upright pieces end on whole pixels, each edge rounded once, so pieces that share an edge (the
// parts of a sliced image) neither overlap nor leave a gap.
SDL_FRect Snapped(Vec2 topLeft, Vec2 bottomRight) {
    const float x0 = std::round(topLeft.x), y0 = std::round(topLeft.y);
    return {x0, y0, std::round(bottomRight.x) - x0, std::round(bottomRight.y) - y0};
}

// Rectangles that do not meet give a zero-sized result, which Empty recognises.
SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect r{0, 0, 0, 0};
    if (!SDL_IntersectRect(&a, &b, &r)) return {a.x, a.y, 0, 0};
    return r;
}


bool Empty(const SDL_Rect& r) {
    return r.w <= 0 || r.h <= 0;
}

bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return !Empty(outer) && inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.w <= outer.x + outer.w && inner.y + inner.h <= outer.y + outer.h;
}

// An opaque picture is made to be copied, not blended (SoftwareCopies::Create); drawn faded it
// is blended for the while.
class BlendedWhileFaded {
  public:
    BlendedWhileFaded(SDL_Texture* texture, Uint8 alpha) {
        // Only a texture that is copied without blending is switched; one with another mode keeps
        // it, and _texture stays null so the destructor does nothing. The object must live until
        // the draw call has been made.
        if (alpha < 255 && SDL_GetTextureBlendMode(texture, &_was) == 0 &&
            _was == SDL_BLENDMODE_NONE) {
            _texture = texture;
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        }
    }
    ~BlendedWhileFaded() {
        if (_texture) SDL_SetTextureBlendMode(_texture, _was);
    }
    BlendedWhileFaded(const BlendedWhileFaded&) = delete;
    BlendedWhileFaded& operator=(const BlendedWhileFaded&) = delete;

  private:
    SDL_Texture* _texture = nullptr;
    SDL_BlendMode _was = SDL_BLENDMODE_NONE;
};

constexpr uint64_t kFnvStart = 14695981039346656037ull;  // FNV-1a
}  // namespace

void Painter::BeginProbe() {
    _probing = true;
    _probe.clear();
}

uint64_t Painter::EndProbe() {
    _probing = false;
    // From the last call back: a call is left out when a later one paints over all it may change.
    std::vector<SDL_Rect> later;
    // The walk folds hashes in from last to first, and FNV depends on order, so the same calls in
    // another order give another fingerprint.
    uint64_t fingerprint = kFnvStart;
    _shown.clear();
    for (auto it = _probe.rbegin(); it != _probe.rend(); ++it) {
        // An empty reach marks a clip change noted by ProbedState. It counts in the fingerprint,
        // is never hidden, and is not listed in _shown.
        const bool state = Empty(it->reach);
        // One later rectangle must contain the whole reach. Two that hide it only between them do
        // not count, which errs towards keeping the call.
        const bool hidden =
            !state && std::any_of(later.begin(), later.end(),
                                  [&](const SDL_Rect& c) { return Contains(c, it->reach); });
        if (!hidden) fingerprint = MixBytes(fingerprint, &it->hash, sizeof it->hash);
        if (!hidden && !state) _shown.push_back({it->hash, it->reach, it->cut == Cut::Cleanly});
        for (const SDL_Rect& c : it->covers)
            if (!Empty(c)) later.push_back(c);
    }
    // Collected back to front; turned round, the list is in drawing order again.
    std::reverse(_shown.begin(), _shown.end());
    return fingerprint;
}

// With rectangles set, Emit chooses the clip for each draw. Going back to an empty list has to
// restore the ordinary clip, since the renderer still holds the last one Emit set.
void Painter::SetDirty(std::vector<SDL_Rect> rects) {
    _dirty = std::move(rects);
    if (_dirty.empty()) ApplyClip();
}

// Runs `draw` once, or once for each dirty rectangle that meets both the clip and `reach`. `reach`
// must therefore include every pixel the draw can change, or a part is left stale. `draw` may run
// several times or not at all, so it must not change what it draws from. The dirty rectangles
// should not overlap, as a translucent draw would blend twice there.
template <typename Draw>
void Painter::Emit(const SDL_Rect& reach, const Draw& draw) {
    if (_dirty.empty()) {
        draw();
        return;
    }
    const SDL_Rect clip = ClipRect();
    for (const SDL_Rect& r : _dirty) {
        SDL_Rect cut;
        if (!SDL_IntersectRect(&clip, &r, &cut) || !SDL_HasIntersection(&cut, &reach)) continue;
        SDL_RenderSetClipRect(_renderer, &cut);
        draw();
    }
}

// Called when a picture is about to be drawn directly for want of its copy. Only the part inside
// the clip is kept, and nothing if none of it shows.
void Painter::NoteStandIn(const SDL_Rect& reach) {
    if (!_copies || !_copies->TakeStandIns()) return;
    const SDL_Rect shown = Intersect(reach, ClipRect());
    if (!Empty(shown)) _standIns.push_back(shown);
}

// Hashing in pieces equals hashing the pieces joined end to end, so calls can be chained by
// passing the last result in as `hash`.
uint64_t Painter::MixBytes(uint64_t hash, const void* data, size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    return hash;
}

// Returns true whenever probing is on, and the caller must then not draw. A call wholly outside
// the clip is not recorded, so changes to it leave the fingerprint alone.
template <typename... T>
bool Painter::Probed(const SDL_Rect& reach, const Covers& covers, Cut cut, Op op,
                     const T&... values) {
    if (!_probing) return false;
    const SDL_Rect clip = ClipRect();
    const SDL_Rect shown = Intersect(reach, clip);
    if (Empty(shown)) return true;  // nothing of it can be seen
    // A call hides only what the clip lets it paint: a cover from 0 to 200 under a clip ending at
    // 100 counts as 0 to 100.
    Covers cutCovers{};
    for (size_t i = 0; i < covers.size(); ++i)
        if (!Empty(covers[i])) cutCovers[i] = Intersect(covers[i], clip);
    Record(shown, cutCovers, cut, op, values...);
    return true;
}

// Hashes the raw bytes of the operation and then of each value, so values must be plain data. A
// pointer counts by its address and not by what it points to, which is why textures are passed
// together with their serial.
template <typename... T>
void Painter::Record(const SDL_Rect& reach, const Covers& covers, Cut cut, Op op,
                     const T&... values) {
    ProbeEntry e;
    e.hash = MixBytes(kFnvStart, &op, sizeof op);
    ((e.hash = MixBytes(e.hash, &values, sizeof values)), ...);
    e.reach = reach;
    e.covers = covers;
    e.cut = cut;
    _probe.push_back(e);
}

// Notes a change that paints nothing by itself but alters the calls after it. No reach is set, and
// EndProbe tells such entries apart by that.
template <typename... T>
bool Painter::ProbedState(Op op, const T&... values) {
    if (!_probing) return false;
    ProbeEntry e;
    e.hash = MixBytes(kFnvStart, &op, sizeof op);
    ((e.hash = MixBytes(e.hash, &values, sizeof values)), ...);
    _probe.push_back(e);
    return true;
}

// With no clip pushed the viewport is the limit, so drawing stays off the bars.
SDL_Rect Painter::ClipRect() const {
    return _clips.empty() ? ToPixels(_box.viewport()) : _clips.back();
}

// A turned quad gets one more pixel on each side for its soft edges, the same margin TurnedPlace
// leaves: 10 to 20 becomes 9 to 21. An upright or quarter-turned one has none.
SDL_Rect Painter::Reach(const Quad& logical) const {
    Quad window;
    for (int i = 0; i < 4; ++i) window[i] = _box.ToWindow(logical[i]);
    const SDL_Rect r = ToPixels(BoundsOf(window));
    Orientation o;
    Vec2 min, max;
    if (AxisAligned(window, o, min, max)) return r;
    return {r.x - 1, r.y - 1, r.w + 2, r.h + 2};
}

// Moves the opaque bands of a picture to where it is blitted: a band starting at 3 in a copy
// placed at x 100 covers from 103. Without a texture, as when Find has no copy, nothing counts as
// covered and nothing beneath is taken for hidden.
Painter::Covers Painter::BlitCovers(SDL_Texture* texture, const SDL_Rect& area, int x,
                                    int y) const {
    if (!_copies || !texture) return {};
    const OpaqueBands bands = _copies->Opaque(texture, area);
    Covers out{};
    const SDL_Rect parts[2] = {bands.rows, bands.columns};
    for (int i = 0; i < 2; ++i)
        if (!Empty(parts[i])) out[i] = {parts[i].x + x, parts[i].y + y, parts[i].w, parts[i].h};
    return out;
}

// Goes through the same cases as DrawFromCopy and DrawTurnedCopy, asking Find where they ask Get.
// Size, orientation, tint and turn must be worked out alike in both, or the probe would call
// something hidden that still shows.
Painter::Covers Painter::TextureCovers(SDL_Texture* texture, const SDL_Rect& source,
                                       const Quad& quad, SDL_Color c) const {
    if (!_copies) return {};
    Quad window;
    for (int i = 0; i < 4; ++i) window[i] = _box.ToWindow(quad[i]);
    Orientation o;
    Vec2 min, max;
    if (!AxisAligned(window, o, min, max)) {
        SDL_Rect place;
        Turn turn;
        if (!TurnedPlace(window, place, turn)) return {};
        SDL_Texture* copy =
            _copies->Find(texture, source, place.w, place.h, Orientation{}, c, Slices{}, turn);
        return BlitCovers(copy, {0, 0, place.w, place.h}, place.x, place.y);
    }
    const SDL_FRect dst = Snapped(min, max);
    const int w = static_cast<int>(dst.w), h = static_cast<int>(dst.h);
    if (w <= 0 || h <= 0) return {};
    const int x = static_cast<int>(dst.x), y = static_cast<int>(dst.y);
    // Untinted and at its own size, the texture itself is blitted, so its own opaque bands apply
    // and no copy is looked up.
    if (o.identity() && w == source.w && h == source.h && c.r == 255 && c.g == 255 &&
        c.b == 255 && c.a == 255)
        return BlitCovers(texture, source, x, y);
    return BlitCovers(_copies->Find(texture, source, w, h, o, c), {0, 0, w, h}, x, y);
}

// Cleanly stands for a 1:1 blit, where a clip does not alter the pixels it leaves. Scaled pictures
// and triangles are Whole, since their pixels are worked out from the full shape.
Painter::Cut Painter::TextureCut(SDL_Texture* texture, const SDL_Rect& source,
                                 const Quad& quad, SDL_Color c) const {
    Quad window;
    for (int i = 0; i < 4; ++i) window[i] = _box.ToWindow(quad[i]);
    Orientation o;
    Vec2 min, max;
    if (!AxisAligned(window, o, min, max)) {
        // From its turned copy, if there is one; else as triangles.
        SDL_Rect place;
        Turn turn;
        if (!TurnedPlace(window, place, turn)) return Cut::Cleanly;
        return _copies->Find(texture, source, place.w, place.h, Orientation{}, c, Slices{},
                             turn)
                   ? Cut::Cleanly
                   : Cut::Whole;
    }
    // A picture at its own size is blitted 1:1 whatever its tint; another is scaled unless its
    // copy is there.
    const SDL_FRect dst = Snapped(min, max);
    const int w = static_cast<int>(dst.w), h = static_cast<int>(dst.h);
    if (o.identity() && w == source.w && h == source.h) return Cut::Cleanly;
    return _copies->Find(texture, source, w, h, o, c) ? Cut::Cleanly : Cut::Whole;
}

SDL_Color Painter::ToSdl(Color c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

// Starts a frame: drops every clip still pushed, paints the viewport in `color` and the bars
// black. The colour's alpha is not used; the fill is opaque.
void Painter::Clear(Color color) {
    _clips.clear();
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(_renderer, &outW, &outH);
    const SDL_Rect whole{0, 0, outW, outH};
    if (_probing) {
        // Recorded directly, as Probed would cut the reach to the viewport and lose the bars. The
        // viewport and output size are hashed too, so a resized window changes the fingerprint.
        Record(whole, {}, Cut::Cleanly, Op::Clear, color, _box.viewport(), outW, outH);
        return;
    }
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    const SDL_Color c = ToSdl(color);
    const SDL_Rect view = ToPixels(_box.viewport());
    if (_dirty.empty()) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        ClearArea(c, view, outW, outH);
    } else {
        // SDL_RenderClear ignores the clip: each rectangle is filled instead.
        for (const SDL_Rect& r : _dirty) {
            if (Empty(r)) continue;  // an empty clip is no clip to SDL
            SDL_RenderSetClipRect(_renderer, &r);
            SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
            SDL_RenderFillRect(_renderer, &whole);
            SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, 255);
            SDL_RenderFillRect(_renderer, &view);
        }
    }
    // The bars needed the whole target; this brings the clip back to the viewport. While dirty
    // rectangles are set it does nothing.
    ApplyClip();
}

// A view from 270 to 810 on a target 1080 wide leaves a black bar of 270 on each side, so the
// target is blacked out first and the view filled over it.
void Painter::ClearArea(SDL_Color c, const SDL_Rect& view, int w, int h) {
    if (view.x <= 0 && view.y <= 0 && view.x + view.w >= w && view.y + view.h >= h) {
        // No bars: one pass over the target.
        SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, 255);
        SDL_RenderClear(_renderer);
    } else {
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
        SDL_RenderClear(_renderer);
        SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, 255);
        SDL_RenderFillRect(_renderer, &view);
    }
}

void Painter::FillRect(const Rect& logical, Color color) {
    if (color.a <= 0) return;
    const SDL_Color c = ToSdl(color);
    const SDL_FRect r =
        Snapped(_box.ToWindow(Vec2{logical.x, logical.y}),
                _box.ToWindow(Vec2{logical.x + logical.width, logical.y + logical.height}));
    // Both edges can round to the same pixel: 10.1 to 10.4 gives width 0, and nothing is drawn.
    if (r.w <= 0 || r.h <= 0) return;
    const SDL_Rect area{static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w),
                        static_cast<int>(r.h)};
    if (_probing) {
        // Opacity is judged on the byte actually drawn: alpha 0.999 rounds to 255 and counts as
        // covering, while anything lower hides nothing.
        Probed(area, Covers{c.a == 255 ? area : SDL_Rect{}}, Cut::Cleanly, Op::Fill, logical,
               color);
        return;
    }
    SDL_SetRenderDrawBlendMode(_renderer, c.a < 255 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
    Emit(area, [&] { SDL_RenderFillRectF(_renderer, &r); });
}

void Painter::FillQuad(const Quad& quad, Color color) {
    if (color.a <= 0) return;
    // Upright quads take the FillRect path, which snaps to whole pixels and can report an opaque
    // cover; the triangles below do neither.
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
    const SDL_Rect reach = Reach(quad);
    if (Probed(reach, {}, Cut::Whole, Op::FillQuad, quad, color)) return;
    Emit(reach, [&] { SDL_RenderGeometry(_renderer, nullptr, v, 4, kIndices, 6); });
}

void Painter::DrawTexture(SDL_Texture* texture, const SDL_Rect& source, const Rect& logical,
                          Color color) {
    DrawTexture(texture, source, QuadOf(logical), color);
}

// Tries three ways in turn: when probing it only records, then it draws from a prepared copy, and
// if there is none it draws the texture itself, as a snapped rectangle when upright or as two
// triangles otherwise.
void Painter::DrawTexture(SDL_Texture* texture, const SDL_Rect& source, const Quad& quad,
                          Color color) {
    if (!texture || color.a <= 0 || source.w <= 0 || source.h <= 0) return;
    const SDL_Color c = ToSdl(color);
    const SDL_Rect reach = Reach(quad);
    if (_probing) {
        const uint64_t serial = SoftwareCopies::SerialOf(texture);
        Probed(reach, TextureCovers(texture, source, quad, c),
               _copies ? TextureCut(texture, source, quad, c) : Cut::Whole, Op::Texture, texture,
               serial, source, quad, color);
        return;
    }
    if (_copies && DrawFromCopy(texture, source, quad, c, reach)) return;
    NoteStandIn(reach);
    if (IsUpright(quad)) {
        const SDL_FRect dst = Snapped(_box.ToWindow(quad[0]), _box.ToWindow(quad[2]));
        if (dst.w <= 0 || dst.h <= 0) return;
        SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture, c.a);
        const BlendedWhileFaded blended(texture, c.a);
        Emit(reach, [&] { SDL_RenderCopyF(_renderer, texture, &source, &dst); });
        return;
    }
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    if (tw <= 0 || th <= 0) return;
    // Texture positions are fractions of the whole texture: a source at x 64, 32 wide, in a
    // texture 256 wide runs from 0.25 to 0.375.
    const float u0 = static_cast<float>(source.x) / tw, v0 = static_cast<float>(source.y) / th;
    const float u1 = static_cast<float>(source.x + source.w) / tw,
                v1 = static_cast<float>(source.y + source.h) / th;
    const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = _box.ToWindow(quad[i]);
        v[i] = {{p.x, p.y}, c, uv[i]};
    }
    // Here the vertices carry the tint and alpha, so the texture's own are set neutral, unlike in
    // the rectangle branch above.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    const BlendedWhileFaded blended(texture, c.a);
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    Emit(reach, [&] { SDL_RenderGeometry(_renderer, texture, v, 4, kIndices, 6); });
}

// Draws many quads of one picture in a single geometry call, each with its own colour. Surplus
// entries in the longer of the two lists are ignored.
void Painter::DrawQuads(SDL_Texture* texture, const SDL_Rect& source,
                        const std::vector<Quad>& quads, const std::vector<Color>& colors) {
    const size_t n = std::min(quads.size(), colors.size());
    if (!texture || n == 0 || source.w <= 0 || source.h <= 0) return;
    SDL_Rect reach{};
    // Emit does not look at the reach when nothing is dirty, so the union over all quads is worked
    // out only when it will be used.
    if (_probing || !_dirty.empty()) {
        reach = Reach(quads[0]);
        for (size_t i = 1; i < n; ++i) {
            const SDL_Rect r = Reach(quads[i]);
            SDL_UnionRect(&reach, &r, &reach);
        }
    }
    if (_probing) {
        // Every corner and colour goes into one hash, so moving or tinting a single quad changes
        // the fingerprint.
        const uint64_t data = MixBytes(MixBytes(kFnvStart, quads.data(), n * sizeof(Quad)),
                                       colors.data(), n * sizeof(Color));
        Probed(reach, {}, Cut::Whole, Op::Quads, texture, SoftwareCopies::SerialOf(texture),
               source, data);
        return;
    }
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    if (tw <= 0 || th <= 0) return;
    const float u0 = static_cast<float>(source.x) / tw, v0 = static_cast<float>(source.y) / th;
    const float u1 = static_cast<float>(source.x + source.w) / tw,
                v1 = static_cast<float>(source.y + source.h) / th;
    const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    // Emptied here and filled again on each call; clearing a vector keeps its memory for the next
    // batch.
    _batch.clear();
    _batchIndices.clear();
    for (size_t i = 0; i < n; ++i) {
        if (colors[i].a <= 0) continue;
        const SDL_Color c = ToSdl(colors[i]);
        // Taken from the batch and not from i, because transparent quads are skipped. The third
        // quad added starts at vertex 8 and uses 8, 9, 10 and 8, 10, 11.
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
    Emit(reach, [&] {
        SDL_RenderGeometry(_renderer, texture, _batch.data(), static_cast<int>(_batch.size()),
                           _batchIndices.data(), static_cast<int>(_batchIndices.size()));
    });
}

// Draws a free mesh in one colour. Texture positions are passed on as they are, already
// normalised, and a null texture gives plain coloured triangles. Each index must refer to an entry
// of `vertices`.
void Painter::DrawTriangles(SDL_Texture* texture, const std::vector<Vertex>& vertices,
                            const std::vector<int>& indices, Color color) {
    if (vertices.empty() || indices.empty() || color.a <= 0) return;
    SDL_Rect reach{};
    if (_probing || !_dirty.empty()) {
        Vec2 min = vertices[0].position, max = min;
        for (const Vertex& in : vertices) {
            min = {std::min(min.x, in.position.x), std::min(min.y, in.position.y)};
            max = {std::max(max.x, in.position.x), std::max(max.y, in.position.y)};
        }
        // The bounding box stands in for the mesh, so the reach may include pixels no triangle
        // touches, but misses none.
        reach = Reach(QuadOf(Rect{min.x, min.y, max.x - min.x, max.y - min.y}));
    }
    if (_probing) {
        const uint64_t data =
            MixBytes(MixBytes(kFnvStart, vertices.data(), vertices.size() * sizeof(Vertex)),
                     indices.data(), indices.size() * sizeof(int));
        Probed(reach, {}, Cut::Whole, Op::Triangles, texture, SoftwareCopies::SerialOf(texture),
               color, data);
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
    Emit(reach, [&] {
        SDL_RenderGeometry(_renderer, texture, v.data(), static_cast<int>(v.size()),
                           indices.data(), static_cast<int>(indices.size()));
    });
}

// A clip can only narrow the one around it: 50 to 150 inside 0 to 100 is stored as 50 to 100. As
// the stack holds rectangles already cut, popping just returns to the one before. During a probe
// the change is hashed and the renderer left alone.
void Painter::PushClip(const Rect& logical) {
    const SDL_Rect outer = _clips.empty() ? ToPixels(_box.viewport()) : _clips.back();
    _clips.push_back(Intersect(outer, ToPixels(_box.ToWindow(logical))));
    if (!ProbedState(Op::PushClip, _clips.back())) ApplyClip();
}

void Painter::PopClip() {
    // Clear may already have emptied the stack, so a pop with nothing left is allowed and the
    // viewport applies again.
    if (!_clips.empty()) _clips.pop_back();
    if (!ProbedState(Op::PopClip)) ApplyClip();
}

void Painter::ApplyClip() {
    if (!_dirty.empty()) return;  // each call sets its own
    const SDL_Rect r = _clips.empty() ? ToPixels(_box.viewport()) : _clips.back();
    SDL_RenderSetClipRect(_renderer, &r);
}

// Compares rectangles grown to whole pixels, so something that only brushes a visible pixel still
// counts as shown; one that merely touches the clip's edge does not.
bool Painter::IsClippedAway(const Rect& logical) const {
    const SDL_Rect clip = _clips.empty() ? ToPixels(_box.viewport()) : _clips.back();
    const SDL_Rect r = ToPixels(_box.ToWindow(logical));
    return r.w <= 0 || r.h <= 0 || !SDL_HasIntersection(&clip, &r);
}

// Expects the corners in QuadOf's order, from the top left clockwise on screen, and compares them
// exactly. Mirrored and empty quads fail, so callers may take corners 0 and 2 as top left and
// bottom right.
bool Painter::IsUpright(const Quad& q) const {
    return q[0].y == q[1].y && q[2].y == q[3].y && q[0].x == q[3].x && q[1].x == q[2].x &&
           q[1].x > q[0].x && q[3].y > q[0].y;
}

// Accepts quads in steps of a quarter turn, mirrored or not, and allows for the small rounding
// errors a matrix leaves. With corners 0, 1 and 3 at (10, 0), (10, 20) and (0, 0), the first edge
// runs down and the other to the left, which gives {true, false, true}.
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

// False means there is no copy and the caller has to draw the texture itself. True means finished,
// which includes an area that rounds to nothing.
bool Painter::DrawFromCopy(SDL_Texture* texture, const SDL_Rect& source, const Quad& quad,
                           SDL_Color c, const SDL_Rect& reach) {
    Quad window;
    for (int i = 0; i < 4; ++i) window[i] = _box.ToWindow(quad[i]);
    Orientation o;
    Vec2 min, max;
    if (!AxisAligned(window, o, min, max)) return DrawTurnedCopy(texture, source, window, c);
    const SDL_FRect dst = Snapped(min, max);
    const int w = static_cast<int>(dst.w), h = static_cast<int>(dst.h);
    if (w <= 0 || h <= 0) return true;
    const bool plain = o.identity() && w == source.w && h == source.h && c.r == 255 && c.g == 255 &&
                       c.b == 255 && c.a == 255;
    SDL_Texture* drawn = plain ? texture : _copies->Get(texture, source, w, h, o, c);
    if (!drawn) return false;
    // The tint is already in the copy's pixels; a tint left on the texture would be applied on top
    // of it.
    SDL_SetTextureColorMod(drawn, 255, 255, 255);
    SDL_SetTextureAlphaMod(drawn, 255);
    const SDL_Rect whole{0, 0, w, h};
    // A copy holds just this picture from its corner at 0, 0, while the original may be a sheet
    // and needs `source`.
    Emit(reach, [&] { SDL_RenderCopyF(_renderer, drawn, plain ? &source : &whole, &dst); });
    return true;
}

// `q` is already in window pixels. The copy holds the picture turned, with its margin, so it is
// blitted upright into the box around it.
bool Painter::DrawTurnedCopy(SDL_Texture* texture, const SDL_Rect& source, const Quad& q,
                             SDL_Color c) {
    SDL_Rect place;
    Turn turn;
    if (!TurnedPlace(q, place, turn)) return true;
    SDL_Texture* copy =
        _copies->Get(texture, source, place.w, place.h, Orientation{}, c, Slices{}, turn);
    if (!copy) return false;
    const SDL_Rect whole{0, 0, place.w, place.h};
    const SDL_FRect dst{static_cast<float>(place.x), static_cast<float>(place.y),
                        static_cast<float>(place.w), static_cast<float>(place.h)};
    Emit(place, [&] { SDL_RenderCopyF(_renderer, copy, &whole, &dst); });
    return true;
}

// Finds the whole-pixel box around a turned quad and describes the quad relative to that box.
// Moving by whole pixels leaves `turn` the same, so the same copy serves: a corner at 10.25 or at
// 50.25 is 1.25 into its box if it is the leftmost.
bool Painter::TurnedPlace(const Quad& q, SDL_Rect& place, Turn& turn) {
    Vec2 min = q[0], max = q[0];
    for (const Vec2& p : q) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    // One pixel of room for the soft edges.
    const int x0 = static_cast<int>(std::floor(min.x)) - 1,
              y0 = static_cast<int>(std::floor(min.y)) - 1;
    // A quad from 10.25 to 20.5 starts its box at 9 and ends it at 22, so w is 13.
    const int w = static_cast<int>(std::ceil(max.x)) + 1 - x0,
              h = static_cast<int>(std::ceil(max.y)) + 1 - y0;
    if (w <= 0 || h <= 0) return false;
    auto sixteenths = [](float v) { return static_cast<int>(std::lround(v * Turn::kUnit)); };
    turn = {sixteenths(q[1].x - q[0].x), sixteenths(q[1].y - q[0].y),
            sixteenths(q[3].x - q[0].x), sixteenths(q[3].y - q[0].y),
            sixteenths(q[0].x - x0),     sixteenths(q[0].y - y0)};
    place = {x0, y0, w, h};
    return true;
}

// Returns false only when it cannot take the job, for want of copies or a texture or because the
// quad is not upright; the caller then has to draw the pieces another way. True also covers an
// image that is too small or transparent.
bool Painter::DrawSliced(SDL_Texture* texture, const SDL_Rect& source, const SDL_Rect& border,
                         const Quad& quad, const Rect& drawnBorder, Color color, bool fillCenter) {
    if (!_copies || !texture || !IsUpright(quad)) return false;
    SDL_FRect dst;
    Slices slices;
    const bool shown = SlicedPlace(border, quad, drawnBorder, fillCenter, dst, slices);
    const int w = static_cast<int>(dst.w), h = static_cast<int>(dst.h);
    if (_probing) {
        if (shown && color.a > 0) {
            const SDL_Rect area{static_cast<int>(dst.x), static_cast<int>(dst.y), w, h};
            // Only looks a copy up; without one the image is recorded as covering nothing and as
            // Whole, since it would be drawn in stretched pieces.
            SDL_Texture* copy = _copies->Find(texture, source, w, h, Orientation{}, ToSdl(color),
                                              slices);
            Probed(area, BlitCovers(copy, {0, 0, w, h}, area.x, area.y),
                   copy ? Cut::Cleanly : Cut::Whole, Op::Sliced, texture,
                   SoftwareCopies::SerialOf(texture), source, border, quad, drawnBorder, color,
                   fillCenter);
        }
        return true;
    }
    if (!shown || color.a <= 0) return true;
    const SDL_Rect area{static_cast<int>(dst.x), static_cast<int>(dst.y), w, h};
    SDL_Texture* copy = _copies->Get(texture, source, w, h, Orientation{}, ToSdl(color), slices);
    if (!copy) {
        NoteStandIn(area);
        Emit(area, [&] { DrawSlicedDirectly(texture, source, dst, slices, ToSdl(color)); });
        return true;
    }
    const SDL_Rect whole{0, 0, w, h};
    Emit(area, [&] { SDL_RenderCopyF(_renderer, copy, &whole, &dst); });
    return true;
}

void Painter::DrawSlicedDirectly(SDL_Texture* texture, const SDL_Rect& source,
                                 const SDL_FRect& dst, const Slices& slices, SDL_Color c) {
    // Columns and rows of the source and of the screen: border, middle, border.
    const int sx[4] = {source.x, source.x + slices.srcLeft, source.x + source.w - slices.srcRight,
                       source.x + source.w};
    const int sy[4] = {source.y, source.y + slices.srcTop, source.y + source.h - slices.srcBottom,
                       source.y + source.h};
    const int x0 = static_cast<int>(dst.x), y0 = static_cast<int>(dst.y);
    const int x3 = x0 + static_cast<int>(dst.w), y3 = y0 + static_cast<int>(dst.h);
    // The clamps keep both inner lines inside the area. Borders of 10 on a 100 wide area give 0,
    // 10, 90, 100; on a 15 wide one they give 0, 10, 5, 15, and the middle, -5 wide, is skipped
    // below.
    const int dx[4] = {x0, std::min(x3, x0 + slices.left), std::max(x0, x3 - slices.right), x3};
    const int dy[4] = {y0, std::min(y3, y0 + slices.top), std::max(y0, y3 - slices.bottom), y3};
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    const BlendedWhileFaded blended(texture, c.a);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1 && !slices.fillCenter) continue;
            const SDL_Rect from{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
            const SDL_Rect to{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
            if (from.w <= 0 || from.h <= 0 || to.w <= 0 || to.h <= 0) continue;
            SDL_RenderCopy(_renderer, texture, &from, &to);
        }
}

// The two borders are not rectangles: their four numbers are the widths of the four sides,
// `border` in texture pixels and `drawnBorder` in logical ones, so 12 at scale 1.5 becomes 18.
// `dst` and `slices` are filled in even when it returns false for an empty area.
bool Painter::SlicedPlace(const SDL_Rect& border, const Quad& quad, const Rect& drawnBorder,
                          bool fillCenter, SDL_FRect& dst, Slices& slices) const {
    dst = Snapped(_box.ToWindow(quad[0]), _box.ToWindow(quad[2]));
    const float k = _box.scale();
    auto px = [k](float logical) { return static_cast<int>(std::lround(logical * k)); };
    slices = {border.x,
              border.y,
              border.w,
              border.h,
              px(drawnBorder.x),
              px(drawnBorder.y),
              px(drawnBorder.width),
              px(drawnBorder.height),
              fillCenter};
    return static_cast<int>(dst.w) > 0 && static_cast<int>(dst.h) > 0;
}

// Corner i here pairs with entry i of the texture corners in DrawTexture and DrawQuads, so the
// picture turns and mirrors with the matrix. Another order would twist it.
Quad Painter::QuadOf(const Matrix2D& m, const Rect& r) {
    return {m.Apply({r.x, r.y}), m.Apply({r.x + r.width, r.y}),
            m.Apply({r.x + r.width, r.y + r.height}), m.Apply({r.x, r.y + r.height})};
}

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
