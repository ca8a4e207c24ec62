/*
 * Turns a frame's world components into textured quads in screen pixels. Begin empties the list,
 * Consider adds an object's enabled drawables, and Draw sorts them and hands each to the method
 * for its kind. The list holds raw pointers, so the components must stay alive until Draw returns.
 * Tiles and sprites go through DrawSpriteAt one quad at a time, while a particle system's quads
 * are gathered and drawn in one call.
 */
#include "engine/backend/sdl/WorldDrawer.h"

#include <algorithm>
#include <cmath>

#include "engine/backend/sdl/TextureCache.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Sprite.h"
#include "engine/world/Camera.h"
#include "engine/world/ParticleSystem.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/Tilemap.h"

namespace engine::sdl {

namespace {
// Rounds instead of truncating, so an edge that float arithmetic left at 31.9999 becomes 32, not
// 31.
SDL_Rect SourceOf(const Sprite& sprite) {
    return {static_cast<int>(std::lround(sprite.rect.x)),
            static_cast<int>(std::lround(sprite.rect.y)),
            static_cast<int>(std::lround(sprite.rect.width)),
            static_cast<int>(std::lround(sprite.rect.height))};
}

Quad Transformed(const Matrix2D& m, const Quad& q) {
    return {m.Apply(q[0]), m.Apply(q[1]), m.Apply(q[2]), m.Apply(q[3])};
}
}  // namespace

WorldDrawer::WorldDrawer(SDL_Renderer* renderer, TextureCache& textures)
    : _renderer(renderer), _textures(textures) {}

WorldDrawer::~WorldDrawer() {
    if (_softSquare) SDL_DestroyTexture(_softSquare);
}

void WorldDrawer::Begin() {
    _items.clear();
}

// Each item takes the list's length before it is added as its order, so drawables of equal
// sortingOrder keep the order of the visits, even several on one object.
void WorldDrawer::Consider(SceneObject& object) {
    for (const auto& c : object.components()) {
        if (!c->enabled()) continue;
        if (auto* t = dynamic_cast<Tilemap*>(c.get()))
            _items.push_back({Item::TilemapItem, t->sortingOrder, _items.size(), t});
        else if (auto* s = dynamic_cast<SpriteRenderer*>(c.get()))
            _items.push_back({Item::SpriteItem, s->sortingOrder, _items.size(), s});
        else if (auto* p = dynamic_cast<ParticleSystem*>(c.get()))
            _items.push_back({Item::ParticlesItem, p->sortingOrder, _items.size(), p});
    }
}

Matrix2D WorldDrawer::ViewMatrix(const Camera& camera, Vec2 screen) {
    // A size of zero or less counts as 1, which also keeps the division below valid.
    const float ortho = camera.orthographicSize > 0 ? camera.orthographicSize : 1.0f;
    // orthographicSize is half the view's height in world units: size 5 on a 960 px tall screen
    // gives 960 / 10 = 96 px per unit.
    const float ppu = screen.y / (2 * ortho);
    const Vec3 c = camera.gameObject()->transform().position();
    // y is negated because the world's y points up and the screen's down. At 96 px per unit on a
    // 640x960 screen, a camera at (1, 2) gives offsets 320 - 96 = 224 and 480 + 192 = 672, so the
    // point (1, 2) lands on the centre (320, 480).
    return {ppu, 0, 0, -ppu, screen.x / 2 - c.x * ppu, screen.y / 2 + c.y * ppu};
}

Quad WorldDrawer::SpriteQuad(const Sprite& sprite, bool flipX, bool flipY) {
    const Vec2 size = sprite.worldSize(), pivot = sprite.pivotOffset();
    // The pivot offset is measured from the bottom-left corner: a 2x1 sprite with offset (0.5,
    // 0.5) spans x from -0.5 to 1.5 and y from -0.5 to 0.5.
    float left = -pivot.x, right = size.x - pivot.x, bottom = -pivot.y, top = size.y - pivot.y;
    // Swapping edges mirrors the picture over the same area: in that example flipX puts its
    // top-left corner at x = 1.5.
    if (flipX) std::swap(left, right);
    if (flipY) std::swap(bottom, top);
    return {Vec2{left, top}, {right, top}, {right, bottom}, {left, bottom}};
}

void WorldDrawer::Draw(const Camera& camera, Vec2 screenSize, Painter& painter) {
    std::stable_sort(_items.begin(), _items.end(), [](const Item& a, const Item& b) {
        return a.sortingOrder != b.sortingOrder ? a.sortingOrder < b.sortingOrder
                                                : a.order < b.order;
    });
    const Matrix2D view = ViewMatrix(camera, screenSize);
    for (const Item& item : _items) {
        switch (item.kind) {
            case Item::TilemapItem:
                DrawTilemap(*static_cast<Tilemap*>(item.component), view, painter);
                break;
            case Item::SpriteItem:
                DrawSprite(*static_cast<SpriteRenderer*>(item.component), view, painter);
                break;
            case Item::ParticlesItem:
                DrawParticles(*static_cast<ParticleSystem*>(item.component), view, painter);
                break;
        }
    }
}

void WorldDrawer::DrawSpriteAt(const Sprite& sprite, const Quad& local, const Matrix2D& toScreen,
                               Color color, Painter& painter) {
    const Quad screen = Transformed(toScreen, local);
    // Tested before the texture is fetched, so a picture that has not yet come into view causes no
    // upload.
    if (painter.IsClippedAway(screen)) return;
    painter.DrawTexture(_textures.Get(sprite.texture), SourceOf(sprite), screen, color);
}

void WorldDrawer::DrawTilemap(const Tilemap& tilemap, const Matrix2D& view, Painter& painter) {
    const Matrix2D toWorld = tilemap.gameObject()->transform().WorldMatrix();
    // Matrices apply from right to left, so a point goes to the world first and then to the
    // screen. One product serves all the cells.
    const Matrix2D toScreen = view * toWorld;
    tilemap.ForEachCell([&](Vec3Int, const TileDraw& draw) {
        if (!draw.sprite || !draw.sprite->texture) return;
        // The tile's matrix turns and mirrors the picture about the cell centre.
        DrawSpriteAt(*draw.sprite, SpriteQuad(*draw.sprite, false, false), toScreen * draw.matrix,
                     draw.color * tilemap.color, painter);
    });
}

void WorldDrawer::DrawSprite(const SpriteRenderer& renderer, const Matrix2D& view,
                             Painter& painter) {
    if (!renderer.sprite || !renderer.sprite->texture) return;
    const Matrix2D toScreen = view * renderer.gameObject()->transform().WorldMatrix();
    DrawSpriteAt(*renderer.sprite, SpriteQuad(*renderer.sprite, renderer.flipX, renderer.flipY),
                 toScreen, renderer.color, painter);
}

void WorldDrawer::DrawParticles(const ParticleSystem& system, const Matrix2D& view,
                                Painter& painter) {
    const Sprite* sprite = system.sprite && system.sprite->texture ? system.sprite.get() : nullptr;
    // A system without a textured sprite draws the soft square instead; one whose texture cannot
    // be uploaded draws nothing.
    SDL_Texture* texture = sprite ? _textures.Get(system.sprite->texture) : SoftSquare();
    if (!texture) return;
    SDL_Rect source = sprite ? SourceOf(*sprite) : SDL_Rect{0, 0, 16, 16};
    _particleQuads.clear();
    _particleColors.clear();
    for (const Particle& p : system.particles()) {
        const float half = p.size / 2;
        // The particle's position goes straight to the view, without the system's own transform,
        // so it must already be in world units.
        const Matrix2D m = view * Matrix2D::TRS(p.position, p.rotation, {1, 1});
        const Quad screen =
            Transformed(m, {Vec2{-half, half}, {half, half}, {half, -half}, {-half, -half}});
        // Skipped before either push, because the two vectors run in parallel: quad i is drawn
        // with colour i.
        if (painter.IsClippedAway(screen)) continue;
        _particleQuads.push_back(screen);
        _particleColors.push_back(p.color);
    }
    painter.DrawQuads(texture, source, _particleQuads, _particleColors);
}

SDL_Texture* WorldDrawer::SoftSquare() {
    // Made on first need and kept until the destructor; after a failed creation the pointer stays
    // null and the next call tries again.
    if (_softSquare) return _softSquare;
    // A 16 px square whose outer ring fades, so small particles read as soft dots.
    constexpr int n = 16;
    Uint32 pixels[n * n];
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Distance of the pixel's centre from the middle, as a share of the half width: column
            // 0 gives |0.5 - 8| / 8 = 0.9375, column 7 gives 0.0625.
            const float dx = std::abs(x + 0.5f - n / 2.0f) / (n / 2.0f),
                        dy = std::abs(y + 0.5f - n / 2.0f) / (n / 2.0f);
            const float edge = std::max(dx, dy);
            // Solid up to 0.6, then a straight fall to 0 at 1. Column 3 (0.5625) is still solid,
            // and the edge at 0.9375 gets about 0.156, stored as 39 of 255.
            const float a = edge < 0.6f ? 1.0f : std::max(0.0f, 1.0f - (edge - 0.6f) / 0.4f);
            pixels[y * n + x] = (static_cast<Uint32>(a * 255) << 24) | 0xFFFFFF;
        }
    _softSquare = SoftwareCopies::Create(_renderer, SDL_PIXELFORMAT_ARGB8888, n, n, pixels, n * 4);
    return _softSquare;
}

}  // namespace engine::sdl
