/*
 * Renders scaled, tinted, mirrored, nine-sliced or turned versions of a texture area on the CPU
 * and caches them as textures. Create gives a software renderer's textures the streaming ARGB8888
 * form that Make and Opaque need to read pixels back. Get looks a copy up by its full key, may put
 * a new one off by returning null, and otherwise has Make fill it through FillUpright or
 * FillTurned. EndFrame advances the frame count that all ageing rests on and destroys old copies,
 * so a pointer from Get or Find should not be kept past it. Keys hold texture addresses, which
 * Forget clears for one base.
 */
#include "engine/backend/sdl/SoftwareCopies.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <vector>

namespace engine::sdl {

namespace {
// Copies unused this many frames are let go; all copies together stay under this many pixels.
constexpr uint64_t kUnusedFrames = 90;
// Checked only in EndFrame, so the copies of a single frame may go over it for a while.
constexpr int64_t kPixelBudget = 8 * 1024 * 1024;  // 32 MB
// Equals 2048 x 2048 pixels, half the budget, so two copies of the largest size fit together.
constexpr int64_t kLargestCopy = 4 * 1024 * 1024;
// What was asked for is remembered this many frames.
constexpr uint64_t kAskedFrames = 90;

// Values run from 0 to 255 here, while the factors in Tint run from 0 to 1.
struct Channels {
    float r, g, b, a;
};

// Where copy pixel `i` of `n` samples its source along one axis (source pixel units), with the
// borders of the source (`s0`, `s1`) drawn as the copy's (`d0`, `d1`).
float SourceAt(int i, int n, float start, float length, int s0, int s1, int d0, int d1) {
    // Sampling is at pixel centres. With n = 40, length 20, source borders of 5 and copy borders
    // of 10, pixel 5 maps to 5.5 * 5 / 10 = 2.75, pixel 20 to 5 + 10.5 * 10 / 20 = 10.25, and
    // pixel 35 to 20 - 4.5 * 5 / 10 = 17.75. A border of zero width never meets its test, so
    // neither division sees a zero.
    const float t = i + 0.5f;
    if (d0 + d1 <= 0) return start + t * length / n;
    if (t < d0) return start + t * s0 / d0;
    if (t > n - d1) return start + length - (n - t) * s1 / d1;
    const float middle = static_cast<float>(n - d0 - d1);
    return start + s0 + (middle > 0 ? (t - d0) * (length - s0 - s1) / middle : 0);
}

// Alpha is the top byte of an ARGB8888 pixel. Rows are stepped by pitch in bytes, which may be
// more than w * 4.
bool AllOpaque(const void* pixels, int w, int h, int pitch) {
    for (int y = 0; y < h; ++y) {
        const Uint32* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels) + y * pitch);
        for (int x = 0; x < w; ++x)
            if ((row[x] >> 24) != 0xFF) return false;
    }
    return true;
}

// An opaque rectangle through the middle of a w x h picture: the run of opaque pixels through the
// centre along one axis (x when `tall` is false), widened along the other axis while every pixel
// of the run stays opaque. Empty when the centre is not opaque.
template <typename OpaqueAt>
SDL_Rect OpaqueAround(int w, int h, const OpaqueAt& opaqueAt, bool tall) {
    // In (along, across) terms: `along` is the first run's axis.
    const int along = tall ? h : w, across = tall ? w : h;
    // Swaps the coordinates back, so the search below is written once for both directions.
    auto at = [&](int a, int c) { return tall ? opaqueAt(c, a) : opaqueAt(a, c); };
    const int mid = across / 2, centre = along / 2;
    if (!at(centre, mid)) return {};
    // The run is half open, from a0 up to but not including a1, and starts as the centre pixel
    // alone.
    int a0 = centre, a1 = centre + 1;
    while (a0 > 0 && at(a0 - 1, mid)) --a0;
    while (a1 < along && at(a1, mid)) ++a1;
    auto line = [&](int c) {
        for (int a = a0; a < a1; ++a)
            if (!at(a, c)) return false;
        return true;
    };
    // Grows one whole line at a time and stops at the first line with a gap, so the result is
    // opaque throughout but not always the largest such rectangle.
    int c0 = mid, c1 = mid + 1;
    while (c0 > 0 && line(c0 - 1)) --c0;
    while (c1 < across && line(c1)) ++c1;
    return tall ? SDL_Rect{c0, a0, c1 - c0, a1 - a0} : SDL_Rect{a0, c0, a1 - a0, c1 - c0};
}

// The pixels of a streaming ARGB8888 texture and the part of it a copy is made from.
struct SourcePixels {
    // Borrowed from SDL_LockTexture, so it is valid only until the texture is unlocked.
    const Uint8* pixels;
    int pitch;
    SDL_Rect area;
    Uint32 At(int x, int y) const {
        // Clamping to the area, not to the texture, keeps neighbouring pictures of a shared
        // texture from bleeding in at the edges.
        x = std::clamp(x, area.x, area.x + area.w - 1);
        y = std::clamp(y, area.y, area.y + area.h - 1);
        Uint32 v;
        std::memcpy(&v, pixels + y * pitch + x * 4, 4);
        return v;
    }
};

struct Tint {
    float r, g, b, a;
};

// Where one copy pixel samples along one source axis: the two source pixels either side (already
// kept inside the source) and the weight of the second.
struct Tap {
    int first, second;
    float weight;
};

// Takes a position where whole numbers are pixel centres: 2.25 gives pixels 2 and 3 with weight
// 0.25. floor is needed because a cast would turn -0.25 into 0 with a negative weight; floor gives
// -1 and weight 0.75, and clamping makes both taps the edge pixel.
Tap TapAt(float at, int start, int length) {
    const int p0 = static_cast<int>(std::floor(at));
    const int last = start + length - 1;
    return {std::clamp(p0, start, last), std::clamp(p0 + 1, start, last), at - p0};
}

Channels Unpacked(Uint32 v) {
    return {static_cast<float>((v >> 16) & 0xFF), static_cast<float>((v >> 8) & 0xFF),
            static_cast<float>(v & 0xFF), static_cast<float>(v >> 24)};
}

// Bilinear between the four pixels around a point, tinted; `coverage` fades the alpha.
Uint32 Blend(Uint32 p00, Uint32 p10, Uint32 p01, Uint32 p11, float fx, float fy,
             const Tint& t, float coverage) {
    const Channels c00 = Unpacked(p00), c10 = Unpacked(p10), c01 = Unpacked(p01),
                   c11 = Unpacked(p11);
    // Mixes along x within both rows first, then between the rows, one channel at a time.
    auto mix = [&](float Channels::*m) {
        return (c00.*m * (1 - fx) + c10.*m * fx) * (1 - fy) +
               (c01.*m * (1 - fx) + c11.*m * fx) * fy;
    };
    // Clamping before adding 0.5 keeps the result within a byte: 255 becomes 255.5 and is cut to
    // 255, so no channel spills into the next when they are packed.
    const auto byte = [](float v) {
        return static_cast<Uint32>(std::clamp(v, 0.0f, 255.0f) + 0.5f);
    };
    // Coverage scales only the alpha. The colours stay unmultiplied, because SDL's normal blend
    // multiplies them by alpha when drawing.
    return (byte(mix(&Channels::a) * t.a * coverage) << 24) |
           (byte(mix(&Channels::r) * t.r) << 16) | (byte(mix(&Channels::g) * t.g) << 8) |
           byte(mix(&Channels::b) * t.b);
}

// An upright copy (mirrored, a quarter turn, or nine-sliced): each axis of the copy samples one
// axis of the source, so the taps are worked out once per column and once per row.
void FillUpright(std::vector<Uint32>& out, int w, int h, const SourcePixels& from,
                 Orientation o, const Slices& sl, const Tint& tint) {
    const SDL_Rect& src = from.area;
    // With any copy border set, positions come from SourceAt; the mirror flags are read only in
    // the branch without slices.
    const bool sliced = sl.left + sl.right + sl.top + sl.bottom > 0;
    // Copy axis `i` of `n` pixels, and the source axis it runs along (x when `alongX`).
    auto taps = [&](int n, bool copyX) {
        std::vector<Tap> t(n);
        // The copy's columns follow the source's x axis unless the picture is transposed, when
        // they follow y and the rows follow x.
        const bool alongX = copyX != o.transposed;
        const int start = alongX ? src.x : src.y, length = alongX ? src.w : src.h;
        for (int i = 0; i < n; ++i) {
            float at;
            if (sliced) {
                at = copyX ? SourceAt(i, n, src.x, src.w, sl.srcLeft, sl.srcRight, sl.left,
                                      sl.right)
                           : SourceAt(i, n, src.y, src.h, sl.srcTop, sl.srcBottom, sl.top,
                                      sl.bottom);
            } else {
                float f = (i + 0.5f) / n;
                // Mirroring belongs to the source axis, so it works the same with a quarter turn.
                // For n = 4 and length 8, pixel 0 has f = 0.125 and samples at 1; mirrored, f is
                // 0.875 and it samples at 7.
                if (alongX ? o.flipU : o.flipV) f = 1 - f;
                at = start + f * length;
            }
            // The half pixel turns an edge-based position into the centre-based one TapAt expects.
            // Without scaling, pixel i then lands on source pixel i and the copy stays sharp.
            t[i] = TapAt(at - 0.5f, start, length);
        }
        return t;
    };
    const std::vector<Tap> columns = taps(w, true), rows = taps(h, false);
    for (int j = 0; j < h; ++j) {
        const Tap& row = rows[j];
        Uint32* line = out.data() + static_cast<size_t>(j) * w;
        const bool middleRow = j >= sl.top && j < h - sl.bottom;
        for (int i = 0; i < w; ++i) {
            // An unfilled centre becomes fully transparent, and only the border pixels are
            // sampled.
            if (sliced && !sl.fillCenter && middleRow && i >= sl.left && i < w - sl.right) {
                line[i] = 0;
                continue;
            }
            const Tap& column = columns[i];
            // A quarter turn: the copy's columns run down the source.
            const Tap& tx = o.transposed ? row : column;
            const Tap& ty = o.transposed ? column : row;
            line[i] = Blend(from.At(tx.first, ty.first), from.At(tx.second, ty.first),
                            from.At(tx.first, ty.second), from.At(tx.second, ty.second),
                            tx.weight, ty.weight, tint, 1);
        }
    }
}

// A turned copy: copy pixel -> picture (u, v) through the inverse of the edges.
void FillTurned(std::vector<Uint32>& out, int w, int h, const SourcePixels& from,
                const Turn& tn, const Tint& tint) {
    const SDL_Rect& src = from.area;
    // The edges are stored in units of 1 / kUnit pixel. A point of the picture lies at origin + u
    // * xEdge + v * yEdge, and the loop solves this for u and v.
    const float ex = tn.xEdgeX / Turn::kUnit, ey = tn.xEdgeY / Turn::kUnit,
                fx0 = tn.yEdgeX / Turn::kUnit, fy0 = tn.yEdgeY / Turn::kUnit;
    // With edges (0, 10) and (-20, 0) and origin (20, 0), det is 200. Pixel (4, 4) has dx = -15.5
    // and dy = 4.5, which gives u = 90 / 200 = 0.45 and v = 155 / 200 = 0.775. Parallel or empty
    // edges make det 0, and the division is then skipped.
    const float det = ex * fy0 - fx0 * ey;
    // The lengths turn distances in u and v into pixels for the edge fade. On an edge 40 pixels
    // long, u = 0 gives a coverage of 0.5, u = 0.0125 (half a pixel inside) gives 1, and half a
    // pixel outside gives 0.
    const float xLen = std::hypot(ex, ey), yLen = std::hypot(fx0, fy0);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const float dx = i + 0.5f - tn.originX / Turn::kUnit,
                        dy = j + 0.5f - tn.originY / Turn::kUnit;
            const float su = det != 0 ? (dx * fy0 - fx0 * dy) / det : 0,
                        sv = det != 0 ? (ex * dy - dx * ey) / det : 0;
            // Edges fade over one pixel, so a turned picture is smooth at its sides.
            const float coverage = std::clamp(std::min(su, 1 - su) * xLen + 0.5f, 0.0f, 1.0f) *
                                   std::clamp(std::min(sv, 1 - sv) * yLen + 0.5f, 0.0f, 1.0f);
            Uint32& pixel = out[static_cast<size_t>(j) * w + i];
            if (coverage <= 0) {
                pixel = 0;
                continue;
            }
            const Tap tx = TapAt(src.x + su * src.w - 0.5f, src.x, src.w);
            const Tap ty = TapAt(src.y + sv * src.h - 0.5f, src.y, src.h);
            pixel = Blend(from.At(tx.first, ty.first), from.At(tx.second, ty.first),
                          from.At(tx.first, ty.second), from.At(tx.second, ty.second),
                          tx.weight, ty.weight, tint, coverage);
        }
}
}  // namespace

// Folds the fields in one by one, so their order matters and swapped values hash differently. Some
// fields, such as fillCenter, are left out; keys that differ only there share a hash, and the
// map's own key comparison has to separate them.
size_t SoftwareCopies::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<const void*>()(k.base);
    for (int v : {k.sx, k.sy, k.sw, k.sh, k.w, k.h, k.slices.left, k.slices.top, k.slices.right,
                  k.slices.bottom, k.turn.xEdgeX, k.turn.xEdgeY, k.turn.yEdgeX, k.turn.yEdgeY,
                  k.turn.originX, k.turn.originY,
                  (k.orientation.transposed ? 1 : 0) | (k.orientation.flipU ? 2 : 0) |
                      (k.orientation.flipV ? 4 : 0)})
        h = h * 1000003u ^ static_cast<size_t>(v);
    return h * 1000003u ^ k.tint;
}

// A null renderer or a failed query counts as not software.
bool SoftwareCopies::IsSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return renderer && SDL_GetRendererInfo(renderer, &info) == 0 &&
           (info.flags & SDL_RENDERER_SOFTWARE);
}

SDL_Texture* SoftwareCopies::Create(SDL_Renderer* renderer, Uint32 format, int w, int h,
                                    const void* pixels, int pitch) {
    const bool software = IsSoftware(renderer);
    // The software blitters' fast blend wants source and target alike: everything is ARGB8888
    // there.
    std::vector<Uint32> converted;
    // `converted` is declared outside this block because `pixels` points into it until the upload
    // below. Without pixels there is nothing to convert, and the format stays as asked.
    if (software && format != SDL_PIXELFORMAT_ARGB8888 && pixels) {
        converted.resize(static_cast<size_t>(w) * h);
        if (SDL_ConvertPixels(w, h, format, pixels, pitch, SDL_PIXELFORMAT_ARGB8888,
                              converted.data(), w * 4) != 0)
            return nullptr;
        format = SDL_PIXELFORMAT_ARGB8888;
        pixels = converted.data();
        pitch = w * 4;
    }
    // Streaming access is what allows a texture to be locked and read back later; a static one
    // cannot be locked.
    SDL_Texture* t = SDL_CreateTexture(
        renderer, format, software ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) return nullptr;
    static std::atomic<uintptr_t> made{0};
    // Gives each texture its own nonzero number. SDL may reuse the address of a destroyed texture,
    // but the new one carries a different number.
    SDL_SetTextureUserData(t, reinterpret_cast<void*>(++made));
    if (pixels) SDL_UpdateTexture(t, nullptr, pixels, pitch);
    // An opaque picture is copied, not blended: several times faster in software.
    const bool opaque =
        software && pixels && format == SDL_PIXELFORMAT_ARGB8888 && AllOpaque(pixels, w, h, pitch);
    // Decided once, from the pixels passed in here. Whoever later writes transparent pixels into
    // an opaque texture must set the blend mode again.
    SDL_SetTextureBlendMode(t, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

// Destroys only the copies; the base textures belong to the caller. The renderer must still exist
// at this point, as destroying it frees its textures as well.
SoftwareCopies::~SoftwareCopies() {
    for (auto& [key, e] : _entries)
        if (e.copy) SDL_DestroyTexture(e.copy);
}

size_t SoftwareCopies::AreaKeyHash::operator()(const AreaKey& k) const {
    size_t h = std::hash<const void*>()(k.texture);
    for (int v : {k.x, k.y, k.w, k.h}) h = h * 1000003u ^ static_cast<size_t>(v);
    return h;
}

// Find and Get both build keys here, so they agree on every field. The tint is packed with red on
// top and alpha at the bottom, the order Make unpacks: (255, 128, 0, 255) becomes 0xFF8000FF.
SoftwareCopies::Key SoftwareCopies::KeyOf(SDL_Texture* base, const SDL_Rect& source, int w, int h,
                                          Orientation orientation, SDL_Color tint,
                                          const Slices& slices, const Turn& turn) {
    return {base,
            source.x,
            source.y,
            source.w,
            source.h,
            w,
            h,
            orientation,
            (static_cast<uint32_t>(tint.r) << 24) | (tint.g << 16) | (tint.b << 8) | tint.a,
            slices,
            turn};
}

// Only looks: it does not make a copy, renew lastUsed or count as asking, so a copy reached
// through Find alone still ages out. Null means either no entry or one whose copy could not be
// made.
SDL_Texture* SoftwareCopies::Find(SDL_Texture* base, const SDL_Rect& source, int w, int h,
                                  Orientation orientation, SDL_Color tint, const Slices& slices,
                                  const Turn& turn) const {
    auto it = _entries.find(KeyOf(base, source, w, h, orientation, tint, slices, turn));
    return it == _entries.end() ? nullptr : it->second.copy;
}

SDL_Texture* SoftwareCopies::Get(SDL_Texture* base, const SDL_Rect& source, int w, int h,
                                 Orientation orientation, SDL_Color tint, const Slices& slices,
                                 const Turn& turn) {
    // Widened before multiplying, so that large sizes cannot overflow int and slip under the
    // limit.
    if (!base || w <= 0 || h <= 0 || static_cast<int64_t>(w) * h > kLargestCopy) return nullptr;
    const Key key = KeyOf(base, source, w, h, orientation, tint, slices, turn);
    auto it = _entries.find(key);
    if (it == _entries.end()) {
        // A family is the same picture at whatever size, tint, turn and copy borders. Its first
        // member is made at once, while a further member has to be asked for twice. After 100x40
        // has been made, a first request for 101x40 returns null and a second one makes it, so a
        // size that changes every frame does not fill the cache with copies used once.
        Key family = key;
        family.w = family.h = 0;
        family.tint = 0;
        family.turn = {};
        family.slices.left = family.slices.top = family.slices.right = family.slices.bottom = 0;
        // insert_or_assign also renews the family's frame, so a family stays known as long as new
        // members keep being asked for. A base listed in _changing gets no immediate copy even for
        // a new family.
        const bool known =
            !_families.insert_or_assign(family, _frame).second || _changing.count(base) > 0;
        if (known && _askedOnce.try_emplace(key, _frame).second) {
            _standIns = true;
            return nullptr;
        }
        _askedOnce.erase(key);
        Entry e;
        // A null result is stored too, so a copy that cannot be made is not tried on every call.
        // It counts its pixels like the others, and Drop takes the same number off again.
        e.copy = Make(key);
        e.pixels = static_cast<int64_t>(w) * h;
        _pixels += e.pixels;
        it = _entries.emplace(key, e).first;
    }
    it->second.lastUsed = _frame;
    return it->second.copy;
}

SDL_Texture* SoftwareCopies::Make(const Key& key) {
    Uint32 format = 0;
    int tw = 0, th = 0, access = 0;
    // Accepts only the form that Create uses under a software renderer, since the fill functions
    // read 4-byte ARGB pixels straight from the lock.
    if (SDL_QueryTexture(key.base, &format, &access, &tw, &th) != 0 ||
        access != SDL_TEXTUREACCESS_STREAMING || format != SDL_PIXELFORMAT_ARGB8888)
        return nullptr;
    // A source width of 0 or less stands for the whole texture.
    const SDL_Rect src =
        key.sw > 0 ? SDL_Rect{key.sx, key.sy, key.sw, key.sh} : SDL_Rect{0, 0, tw, th};
    // The area must lie inside the texture: SourcePixels clamps to this area and would otherwise
    // read outside the locked memory.
    if (src.x < 0 || src.y < 0 || src.x + src.w > tw || src.y + src.h > th || src.w <= 0 ||
        src.h <= 0)
        return nullptr;
    // The software renderer hands out its own pixels for a streaming texture: read, never written.
    void* pixels = nullptr;
    int pitch = 0;
    // Locks the whole texture, so that the area's coordinates count from its first pixel. From
    // here on the code must reach the unlock below.
    if (SDL_LockTexture(key.base, nullptr, &pixels, &pitch) != 0) return nullptr;
    const SourcePixels from{static_cast<const Uint8*>(pixels), pitch, src};
    const Tint tint{(key.tint >> 24) / 255.0f, ((key.tint >> 16) & 0xFF) / 255.0f,
                    ((key.tint >> 8) & 0xFF) / 255.0f, (key.tint & 0xFF) / 255.0f};
    std::vector<Uint32> out(static_cast<size_t>(key.w) * key.h);
    // A turn takes precedence, and FillTurned gets neither the orientation nor the slices.
    if (key.turn.any())
        FillTurned(out, key.w, key.h, from, key.turn, tint);
    else
        FillUpright(out, key.w, key.h, from, key.orientation, key.slices, tint);
    SDL_UnlockTexture(key.base);
    ++_made;
    // Going through Create makes the copy streaming as well, so Opaque can read it, and gives a
    // fully opaque copy the faster plain blend mode.
    return Create(_renderer, SDL_PIXELFORMAT_ARGB8888, key.w, key.h, out.data(), key.w * 4);
}

OpaqueBands SoftwareCopies::Opaque(SDL_Texture* texture, const SDL_Rect& area) {
    const AreaKey key{texture, area.x, area.y, area.w, area.h};
    // Answers are kept, including the empty ones for areas that cannot be read. After a texture's
    // pixels change, the old answer stays until Forget is called for it.
    if (auto it = _bands.find(key); it != _bands.end()) return it->second;
    OpaqueBands bands;
    Uint32 format = 0;
    int tw = 0, th = 0, access = 0;
    void* pixels = nullptr;
    int pitch = 0;
    if (texture && SDL_QueryTexture(texture, &format, &access, &tw, &th) == 0 &&
        format == SDL_PIXELFORMAT_ARGB8888 && access == SDL_TEXTUREACCESS_STREAMING &&
        area.x >= 0 && area.y >= 0 && area.w > 0 && area.h > 0 && area.x + area.w <= tw &&
        area.y + area.h <= th && SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0) {
        // Coordinates count from the corner of the area, and so do the rectangles returned.
        const auto opaque = [&](int x, int y) {
            const Uint8* row = static_cast<const Uint8*>(pixels) + (area.y + y) * pitch;
            Uint32 v;
            std::memcpy(&v, row + (area.x + x) * 4, 4);
            return (v >> 24) == 0xFF;
        };
        // Both directions are kept because they can differ widely. A 9x9 plus sign with arms 3
        // pixels wide gives {0, 3, 9, 3} for rows and {3, 0, 3, 9} for columns.
        bands.rows = OpaqueAround(area.w, area.h, opaque, false);
        bands.columns = OpaqueAround(area.w, area.h, opaque, true);
        SDL_UnlockTexture(texture);
    }
    _bands.emplace(key, bands);
    return bands;
}

void SoftwareCopies::ForgetBands(SDL_Texture* texture) {
    std::erase_if(_bands, [texture](const auto& kv) { return kv.first.texture == texture; });
}

// Bands go first, since a new texture could get the same address and inherit them. _pixels stays
// the sum over all entries, and the iterator is dead afterwards.
void SoftwareCopies::Drop(std::unordered_map<Key, Entry, KeyHash>::iterator it) {
    ForgetBands(it->second.copy);
    if (it->second.copy) SDL_DestroyTexture(it->second.copy);
    _pixels -= it->second.pixels;
    _entries.erase(it);
}

// Needed before a base is destroyed or when its pixels change, or a later request with the same
// address would be served from the old picture.
void SoftwareCopies::Forget(SDL_Texture* base) {
    ForgetBands(base);
    _changing.erase(base);
    for (auto* asked : {&_askedOnce, &_families})
        std::erase_if(*asked, [base](const auto& kv) { return kv.first.base == base; });
    for (auto it = _entries.begin(); it != _entries.end();) {
        // Taken before Drop, which invalidates only the erased iterator of an unordered_map.
        auto next = std::next(it);
        if (it->first.base == base) Drop(it);
        it = next;
    }
}

void SoftwareCopies::EndFrame() {
    ++_frame;
    for (auto* asked : {&_askedOnce, &_families})
        std::erase_if(*asked,
                      [this](const auto& kv) { return _frame - kv.second > kAskedFrames; });
    for (auto it = _entries.begin(); it != _entries.end();) {
        auto next = std::next(it);
        // A copy last used in frame 10 survives while the count is at most 100 and goes when it
        // reaches 101.
        if (_frame - it->second.lastUsed > kUnusedFrames) Drop(it);
        it = next;
    }
    // Drops the least recently used copies until the rest fit. This can reach copies used in the
    // frame that has just ended. Each round scans all entries, which costs time only when the
    // budget is exceeded.
    while (_pixels > kPixelBudget && !_entries.empty()) {
        auto oldest = std::min_element(
            _entries.begin(), _entries.end(),
            [](const auto& a, const auto& b) { return a.second.lastUsed < b.second.lastUsed; });
        Drop(oldest);
    }
}

}  // namespace engine::sdl
