#pragma once
// Draws one frame in the engine's order: the background camera's canvas, then the main camera's
// world (tilemap, sprites by sorting order, particles), then the screen-space canvases. Owns what
// drawing keeps between frames: uploaded images and rasterised texts.

#include <SDL.h>

#include <cstdint>
#include <memory>

namespace engine {
class Runtime;
}

namespace engine::sdl {

class CanvasDrawer;
class FontLibrary;
class Painter;
class SdlTextMeasurer;
class SoftwareCopies;
class TextCache;
class TextShaper;
class TextureCache;
class WorldDrawer;

class SceneRenderer {
  public:
    SceneRenderer(SDL_Renderer* renderer, FontLibrary& fonts);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    void Draw(Runtime& runtime, Painter& painter);
    // What Draw would draw, as a fingerprint; nothing is drawn and no cache ages.
    uint64_t Fingerprint(Runtime& runtime, Painter& painter);

    TextureCache& textures() { return *_textures; }
    TextCache& texts() { return *_texts; }
    TextShaper& shaper() { return *_shaper; }
    SoftwareCopies* copies() { return _copies.get(); }  // null under an accelerated renderer
    // Measures with the fonts texts are drawn with (the backend installs it for the UI).
    SdlTextMeasurer& measurer() { return *_measurer; }
    // A focused text input was on screen in the last frame drawn.
    bool focusedInputShown() const { return _focusedInputShown; }

  private:
    void Walk(Runtime& runtime, Painter& painter);

    std::unique_ptr<SoftwareCopies> _copies;  // software renderer only
    std::unique_ptr<TextureCache> _textures;
    std::unique_ptr<TextShaper> _shaper;
    std::unique_ptr<TextCache> _texts;
    std::unique_ptr<SdlTextMeasurer> _measurer;
    std::unique_ptr<WorldDrawer> _world;
    std::unique_ptr<CanvasDrawer> _canvases;
    unsigned _frames = 0;
    bool _focusedInputShown = false;
};

}  // namespace engine::sdl
