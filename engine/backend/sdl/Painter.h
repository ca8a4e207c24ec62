#pragma once
// Draws in logical screen pixels onto an SDL renderer: the letterbox turns logical points into
// target pixels, a stack of clip rectangles cuts drawing to masks. Upright quads go through
// SDL_RenderCopyF (the software renderer's fast path); turned or mirrored ones through
// SDL_RenderGeometry. Under the software renderer, axis-aligned pictures that are scaled, tinted or
// turned by quarter turns are drawn from prepared copies instead (see SoftwareCopies).
// Probing walks the same calls without drawing and sums them into a fingerprint of the frame, so
// a frame that would look like the last one drawn need not be drawn. A call whose pixels all lie
// outside the clip, or under a later opaque rectangle (a fill, an opaque picture, a panel's
// opaque middle), is left out of the fingerprint: it cannot change what is seen. The calls that
// do show are kept (`shownCalls`), so that the next frame can be told where it differs.
// A frame may be drawn into given rectangles only (`SetDirty`): every call is made once per
// rectangle it touches, cut to it, and the rest of the target keeps its pixels.

#include <SDL.h>

#include <array>
#include <utility>
#include <cstdint>
#include <vector>

#include "engine/backend/sdl/ChangedAreas.h"
#include "engine/backend/sdl/Letterbox.h"
#include "engine/backend/sdl/SoftwareCopies.h"
#include "engine/core/Math.h"

namespace engine::sdl {

// Corners of a quad in logical pixels: top-left, top-right, bottom-right, bottom-left of the
// picture.
using Quad = std::array<Vec2, 4>;

class Painter {
  public:
    explicit Painter(SDL_Renderer* renderer) : _renderer(renderer) {}

    void SetLetterbox(const Letterbox& box) { _box = box; }
    const Letterbox& letterbox() const { return _box; }
    // Null: draw everything directly (accelerated renderers).
    void SetCopies(SoftwareCopies* copies) { _copies = copies; }
    SDL_Renderer* renderer() const { return _renderer; }

    // Between these, nothing is drawn: every call is folded into the returned fingerprint.
    void BeginProbe();
    uint64_t EndProbe();
    bool probing() const { return _probing; }
    // The calls of the last probe that show, in order.
    const ShownCalls& shownCalls() const { return _shown; }

    // While drawing: only these disjoint window rectangles are drawn (none: the whole target; one
    // empty rectangle: nothing).
    void SetDirty(std::vector<SDL_Rect> rects);
    // Window pixels drawn since the last call with pictures standing in for copies not made yet:
    // the next frame draws them again, from the copies.
    std::vector<SDL_Rect> TakeStandIns() { return std::exchange(_standIns, {}); }

    // Clears the whole target to black bars and the logical screen to `color`.
    void Clear(Color color);
    void FillRect(const Rect& logical, Color color);
    void FillQuad(const Quad& quad, Color color);
    // `source` in texture pixels; `color` multiplies the texture (alpha included).
    void DrawTexture(SDL_Texture* texture, const SDL_Rect& source, const Quad& quad, Color color);
    void DrawTexture(SDL_Texture* texture, const SDL_Rect& source, const Rect& logical,
                     Color color);
    // A nine-slice picture as one prepared copy (software renderer, upright quads only): `border`
    // is the source's border in texture pixels, `drawnBorder` the border on the screen in logical
    // pixels (left, top, right, bottom). While its copy is not made (its size animating) the
    // pieces are blitted scaled. False (no copies, or turned): the caller draws the pieces itself.
    bool DrawSliced(SDL_Texture* texture, const SDL_Rect& source, const SDL_Rect& border,
                    const Quad& quad, const Rect& drawnBorder, Color color, bool fillCenter);

    // One picture many times in one call, each quad in its own colour (particles): always drawn
    // directly, never from prepared copies, whose every size, turn and tint would be new.
    void DrawQuads(SDL_Texture* texture, const SDL_Rect& source, const std::vector<Quad>& quads,
                   const std::vector<Color>& colors);

    // A textured fan or mesh: positions in logical pixels, uv normalised in the texture.
    struct Vertex {
        Vec2 position;
        Vec2 uv;
    };
    void DrawTriangles(SDL_Texture* texture, const std::vector<Vertex>& vertices,
                       const std::vector<int>& indices, Color color);

    // Clipping nests: each rectangle is cut by the ones around it.
    void PushClip(const Rect& logical);
    void PopClip();
    // True when nothing inside `logical` could show (outside the clip or the screen).
    bool IsClippedAway(const Rect& logical) const;
    // The same for the bounds of a (possibly turned) quad.
    bool IsClippedAway(const Quad& logical) const { return IsClippedAway(BoundsOf(logical)); }

    // Quads and rectangles mapped through a 2D matrix (e.g. screen <- local).
    static Quad QuadOf(const Matrix2D& m, const Rect& local);
    static Quad QuadOf(const Rect& r) {
        return {Vec2{r.x, r.y},
                {r.x + r.width, r.y},
                {r.x + r.width, r.y + r.height},
                {r.x, r.y + r.height}};
    }
    // The smallest upright rectangle holding the quad.
    static Rect BoundsOf(const Quad& q);

  private:
    enum class Op : uint8_t {
        Clear,
        Fill,
        FillQuad,
        Texture,
        Sliced,
        Triangles,
        Quads,
        PushClip,
        PopClip
    };
    // Whether a call gives the same pixels when cut by a rectangle (see ShownCall).
    enum class Cut : uint8_t { Cleanly, Whole };
    // What one probed call may change (window pixels, clipped) and what it hides for certain.
    struct ProbeEntry {
        uint64_t hash = 0;
        SDL_Rect reach{};                  // empty: a change of state (clips), always counted
        std::array<SDL_Rect, 2> covers{};  // empty ones hide nothing
        Cut cut = Cut::Cleanly;
    };
    using Covers = std::array<SDL_Rect, 2>;
    // While probing: records `op` and the bytes of `values` as one call that may change the
    // pixels in `reach` and paints over all of `covers` (both window pixels, cut to the clip),
    // and returns true.
    template <typename... T>
    bool Probed(const SDL_Rect& reach, const Covers& covers, Cut cut, Op op, const T&... values);
    template <typename... T>
    void Record(const SDL_Rect& reach, const Covers& covers, Cut cut, Op op, const T&... values);
    // Makes `draw` (SDL calls) once for the whole target, or once per dirty rectangle that
    // `reach` (window pixels) touches, cut to it.
    template <typename Draw>
    void Emit(const SDL_Rect& reach, const Draw& draw);
    void ClearArea(SDL_Color color, const SDL_Rect& view, int w, int h);
    // After a copy was not handed out: notes the call's pixels if a stand-in was drawn for it.
    void NoteStandIn(const SDL_Rect& reach);
    // Under the software renderer only.
    Cut TextureCut(SDL_Texture* texture, const SDL_Rect& source, const Quad& quad,
                   SDL_Color color) const;
    template <typename... T>
    bool ProbedState(Op op, const T&... values);
    static uint64_t MixBytes(uint64_t hash, const void* data, size_t size);
    SDL_Rect ClipRect() const;
    // Window pixels a quad may touch: its bounds, and one pixel around a turned one (soft edges).
    SDL_Rect Reach(const Quad& logical) const;
    // What blitting the opaque parts of `area` of `texture` at `at` surely paints (software
    // copies only: other renderers' pictures cannot be read).
    Covers BlitCovers(SDL_Texture* texture, const SDL_Rect& area, int x, int y) const;
    // What a picture drawn over `quad` in `color` surely paints, from the copy the last frame
    // drew it with (none yet: nothing is known to be hidden).
    Covers TextureCovers(SDL_Texture* texture, const SDL_Rect& source, const Quad& quad,
                         SDL_Color color) const;
    // Where a turned picture's copy goes (window pixels) and how the picture lies in it.
    static bool TurnedPlace(const Quad& window, SDL_Rect& place, Turn& turn);
    // The pixel size a nine-slice draw is copied at, and its slices.
    // A nine-slice picture drawn piece by piece with scaled, modulated blits: its stand-in while
    // its size animates, so that no piece is copied at each new size.
    void DrawSlicedDirectly(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& dst,
                            const Slices& slices, SDL_Color color);
    bool SlicedPlace(const SDL_Rect& border, const Quad& quad, const Rect& drawnBorder,
                     bool fillCenter, SDL_FRect& dst, Slices& slices) const;
    static SDL_Color ToSdl(Color c);
    void ApplyClip();
    bool IsUpright(const Quad& q) const;
    // In window pixels: is the quad an axis-aligned rectangle, and how does the picture lie in it?
    static bool AxisAligned(const Quad& window, Orientation& orientation, Vec2& min, Vec2& max);
    // `reach`: the call's window pixels.
    bool DrawFromCopy(SDL_Texture* texture, const SDL_Rect& source, const Quad& quad,
                      SDL_Color color, const SDL_Rect& reach);
    bool DrawTurnedCopy(SDL_Texture* texture, const SDL_Rect& source, const Quad& window,
                        SDL_Color color);

    SDL_Renderer* _renderer;
    Letterbox _box;
    std::vector<SDL_Rect> _clips;
    SoftwareCopies* _copies = nullptr;
    std::vector<SDL_Vertex> _batch;
    std::vector<int> _batchIndices;
    bool _probing = false;
    std::vector<ProbeEntry> _probe;
    ShownCalls _shown;
    std::vector<SDL_Rect> _dirty, _standIns;
};

}  // namespace engine::sdl
