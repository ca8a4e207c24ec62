#pragma once
// Draws what the main camera sees: tilemap cells with each tile's sprite, colour and matrix, sprite
// renderers and particles, all by sorting order (ties keep the order of the scene tree).

#include <SDL.h>

#include <vector>

#include "engine/backend/sdl/Painter.h"
#include "engine/core/Math.h"

namespace engine {
class Camera;
class Component;
class ParticleSystem;
class SceneObject;
class Sprite;
class SpriteRenderer;
class Tilemap;
}  // namespace engine

namespace engine::sdl {

class TextureCache;

class WorldDrawer {
  public:
    WorldDrawer(SDL_Renderer* renderer, TextureCache& textures);
    ~WorldDrawer();
    WorldDrawer(const WorldDrawer&) = delete;
    WorldDrawer& operator=(const WorldDrawer&) = delete;

    // Collects the frame's renderers (called while visiting the world, parents first).
    void Begin();
    void Consider(SceneObject& object);
    void Draw(const Camera& camera, Vec2 screenSize, Painter& painter);

    // World -> logical screen pixels for a camera over a screen of this size.
    static Matrix2D ViewMatrix(const Camera& camera, Vec2 screenSize);
    // The sprite's picture corners (top-left, top-right, bottom-right, bottom-left) in its own
    // units, the pivot at the origin; flips swap the picture's sides.
    static Quad SpriteQuad(const Sprite& sprite, bool flipX, bool flipY);

  private:
    struct Item {
        enum Kind { TilemapItem, SpriteItem, ParticlesItem } kind;
        int sortingOrder;
        size_t order;
        Component* component;
    };
    void DrawTilemap(const Tilemap& tilemap, const Matrix2D& view, Painter& painter);
    void DrawSprite(const SpriteRenderer& renderer, const Matrix2D& view, Painter& painter);
    void DrawParticles(const ParticleSystem& system, const Matrix2D& view, Painter& painter);
    void DrawSpriteAt(const Sprite& sprite, const Quad& local, const Matrix2D& toScreen,
                      Color color, Painter& painter);
    SDL_Texture* SoftSquare();

    SDL_Renderer* _renderer;
    TextureCache& _textures;
    std::vector<Item> _items;
    SDL_Texture* _softSquare = nullptr;
    std::vector<Quad> _particleQuads;  // reused frame to frame
    std::vector<Color> _particleColors;
};

}  // namespace engine::sdl
