/*
 * Turns the runtime's live objects into painter calls through one traversal, Walk, which chooses
 * the cameras, gathers world objects and then paints layer by layer. Draw uses it to produce a
 * frame, and Fingerprint runs it between the painter's BeginProbe and EndProbe, so both follow the
 * same order. The drawers share the texture cache, and text drawing and measuring share one
 * shaper.
 */
#include "engine/backend/sdl/SceneRenderer.h"

#include "engine/backend/sdl/CanvasDrawer.h"
#include "engine/backend/sdl/Painter.h"
#include "engine/backend/sdl/SdlTextMeasurer.h"
#include "engine/backend/sdl/SoftwareCopies.h"
#include "engine/backend/sdl/TextCache.h"
#include "engine/backend/sdl/TextShaper.h"
#include "engine/backend/sdl/TextureCache.h"
#include "engine/backend/sdl/WorldDrawer.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiDrawList.h"
#include "engine/world/Camera.h"

namespace engine::sdl {

namespace {
// Caches let go of what died this often (frames).
constexpr unsigned kSweepEvery = 120;
}  // namespace

// Initialisers follow the members' declaration order because later ones take pointers or
// references to earlier ones. Destruction runs in reverse, so the drawers go before the caches.
SceneRenderer::SceneRenderer(SDL_Renderer* renderer, FontLibrary& fonts)
    : _copies(SoftwareCopies::IsSoftware(renderer) ? std::make_unique<SoftwareCopies>(renderer)
                                                   : nullptr),
      _textures(std::make_unique<TextureCache>(renderer, _copies.get())),
      _shaper(std::make_unique<TextShaper>(fonts)),
      _texts(std::make_unique<TextCache>(renderer, *_shaper, _copies.get())),
      _measurer(std::make_unique<SdlTextMeasurer>(*_shaper)),
      _world(std::make_unique<WorldDrawer>(renderer, *_textures)),
      _canvases(std::make_unique<CanvasDrawer>(*_textures, *_texts, *_shaper)) {}

SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::Draw(Runtime& runtime, Painter& painter) {
    Walk(runtime, painter);
    if (_copies) _copies->EndFrame();
    // Only Draw counts here, so fingerprints bring no sweep nearer; the first comes on the 120th
    // call.
    if (++_frames % kSweepEvery == 0) {
        _textures->Sweep();
        _texts->Sweep();
    }
}

uint64_t SceneRenderer::Fingerprint(Runtime& runtime, Painter& painter) {
    painter.BeginProbe();
    Walk(runtime, painter);
    return painter.EndProbe();
}

void SceneRenderer::Walk(Runtime& runtime, Painter& painter) {
    painter.SetCopies(_copies.get());
    Camera* main = Camera::main();
    Camera* background = nullptr;
    _world->Begin();
    runtime.world().VisitAll([&](SceneObject& object) {
        if (!object.activeInHierarchy() || object.destroyPending()) return;
        // The first enabled background camera in visiting order wins, and later ones are ignored.
        // Inactive or dying objects have already been turned away, as cameras and as drawables.
        if (!background)
            if (auto* cam = object.GetComponent<Camera>();
                cam && cam->enabled() && cam->role == Camera::Role::Background)
                background = cam;
        _world->Consider(object);
    });
    // With neither camera the frame is still cleared, to black, and overlay canvases are still
    // drawn.
    const Camera* clearing = background ? background : main;
    painter.Clear(clearing ? clearing->backgroundColor : Color::Black());

    if (background)
        for (Canvas* c : UiDrawList::CanvasesFor(background)) _canvases->Draw(*c, painter);
    if (main) {
        _world->Draw(
            *main,
            {static_cast<float>(runtime.screenWidth()), static_cast<float>(runtime.screenHeight())},
            painter);
        for (Canvas* c : UiDrawList::CanvasesFor(main)) _canvases->Draw(*c, painter);
    }
    for (Canvas* c : UiDrawList::OverlayCanvases()) _canvases->Draw(*c, painter);

    // Read after the last canvas, so that camera and overlay canvases both count.
    _focusedInputShown = _canvases->TakeFocusedInputSeen();
}

}  // namespace engine::sdl
