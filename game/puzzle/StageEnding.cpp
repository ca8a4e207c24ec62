/*
 * Plays the closing scene as one coroutine chain: Play awaits the camera zoom, then the driver's
 * animation, then the credits, so each part starts only when the one before has ended. The parts
 * share no data directly; they work on the objects and flags of the StageController they belong
 * to. A part that lacks its objects ends early or is passed over, and the chain still goes on to
 * the credits.
 */
#include "game/puzzle/StageEnding.h"

#include <algorithm>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/prefab/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "engine/world/Tilemap.h"
#include "game/puzzle/CarController.h"
#include "game/puzzle/StageController.h"
#include "game/puzzle/TilePreview.h"
#include "game/services/BackgroundImageManager.h"
#include "game/services/SFXManager.h"

namespace roadmend {

namespace {

constexpr const char* kEndingJuice = "InGame/Ending/EndJuice";
constexpr const char* kEndingSigh = "InGame/Ending/EndSigh";
// Must match a state name in the driver's animator, since Play holds back the sounds and the
// credits until that state shows.
constexpr const char* kEndingLoopState = "Ending_02";
constexpr float kEndingSighDelay = 2.0f;
// The driver's loop has played through twice before the credits come.
constexpr float kEndingLoops = 2.0f;

}  // namespace

engine::Sequence StageEnding::Play(float zoomTime) {
    StageController& s = _stage;
    if (s._tilePreview) s._tilePreview->DestoyAll();
    if (auto* b = s.settingButton.get()) b->gameObject()->SetActive(false);
    if (auto* c = s._carController.get()) c->StopAnimation();
    // Set before the first wait and cleared only after the credits, so the flag covers the whole
    // ending.
    s._endingAnimation = true;
    engine::Sequence zoom = Zoom(zoomTime);
    co_await zoom;

    engine::SceneObject* carObject = s.car.get();
    engine::Ref<engine::Animator> driver;
    if (carObject && s.driverPrefab) {
        // Read after the zoom has finished. With the default offsets, a car at (2, 1) puts the
        // driver at (1.7, 0.9).
        engine::Vec3 at = carObject->transform().position() - engine::Vec3{s.minusX, s.minusY, 0};
        if (engine::SceneObject* figure = engine::Instantiate(s.driverPrefab)) {
            figure->transform().SetPosition(at);
            figure->transform().SetRotation(0);
            // The ref stays empty without a prefab, a "root" child or an animator on it; the error
            // is then logged and the credits follow at once.
            if (auto* root = figure->Find("root")) driver = root->GetComponent<engine::Animator>();
        }
    }
    if (driver) {
        // The ref is tested again every frame, so a figure destroyed meanwhile ends the wait.
        while (driver && driver->currentStateName() != kEndingLoopState)
            co_await engine::NextFrame();
        SFXManager::PlaySFX(std::string(kEndingJuice));
        co_await engine::Wait(kEndingSighDelay);
        SFXManager::PlaySFX(std::string(kEndingSigh));
        while (driver && driver->normalizedTime() < kEndingLoops) co_await engine::NextFrame();
    } else {
        engine::Log::Error("GameScene: the ending has no driver figure to play");
    }
    engine::Sequence credits = Credits();
    co_await credits;
    s._endingAnimation = false;
}

engine::Sequence StageEnding::Zoom(float zoomTime) {
    StageController& s = _stage;
    engine::Camera* cam = engine::Camera::main();
    engine::SceneObject* carObject = s.car.get();
    if (!cam || !carObject) co_return;
    engine::Ref<engine::Camera> camera(cam);
    engine::SceneObject* background = BackgroundImageManager::background();
    engine::Ref<engine::SceneObject> root(background ? background->Find("root") : nullptr);

    const engine::Vec3 target =
        carObject->transform().position() + engine::Vec3{s.zoomPositionX, s.zoomPositionY, 0};
    // Taken before the camera moves, because the background's pivot needs the target's place on
    // the screen as it was at the start.
    const engine::Vec2 screenTarget = cam->WorldToScreen({target.x, target.y});
    const engine::Vec3 start = cam->transform().position();
    const float size0 = cam->orthographicSize;
    const float dx = target.x - start.x, dy = target.y - start.y;
    const float dSize = size0 * ZOOM - size0;
    // Kept so that the fade replaces only the alpha: at t = 0.25 the board has alpha 0.75.
    const engine::Color boardColour = s.tilemap ? s.tilemap->color : engine::Color::White();

    for (float elapsed = 0; elapsed < zoomTime;) {
        // Capped at zoomTime so the last step lands exactly on t = 1, with no overshoot on a long
        // frame.
        elapsed = std::min(elapsed + engine::Time::deltaTime(), zoomTime);
        const float t = zoomTime > 0 ? elapsed / zoomTime : 1.0f;
        auto* c = camera.get();
        if (!c) co_return;
        const float size = size0 + t * dSize;
        c->orthographicSize = size;
        c->transform().SetPosition({start.x + t * dx, start.y + t * dy, start.z});
        if (auto* r = root.get()) {
            // Scales the background against the camera size: going from size 5 to 4 gives 1.25.
            // The pivot's x is the target's share of the screen width, for example 270 of 1080 is
            // 0.25, so the growth spreads from there.
            r->transform().SetLocalScale({size0 / size, size0 / size, 1});
            if (auto* rect = engine::RectTransform::Of(r))
                rect->pivot = {screenTarget.x / static_cast<float>(engine::Screen::width()), 1.0f};
        }
        if (auto* map = s.tilemap.get()) {
            engine::Color faded = boardColour;
            faded.a = 1.0f - t;
            map->color = faded;
        }
        // No wait after the final step, so Play carries on in the same frame.
        if (elapsed < zoomTime) co_await engine::NextFrame();
    }
}

engine::Sequence StageEnding::Credits() {
    StageController& s = _stage;
    StageController::DimScreen(s.creditPanel.get(), true);
    engine::Image* panelImage =
        s.creditPanel ? s.creditPanel->GetComponent<engine::Image>() : nullptr;
    engine::Ref<engine::Image> image(panelImage);
    // The scene's own colours are the base, and the fade overwrites just their alpha, from near 0
    // up to 1.
    const engine::Color imageColour = panelImage ? panelImage->color : engine::Color::White();
    const engine::Color textColour = s.creditText ? s.creditText->color : engine::Color::White();
    for (float elapsed = 0; elapsed < CREDITS_FADE_SECONDS;) {
        elapsed = std::min(elapsed + engine::Time::deltaTime(), CREDITS_FADE_SECONDS);
        const float alpha = elapsed / CREDITS_FADE_SECONDS;
        if (auto* i = image.get()) i->color = {imageColour.r, imageColour.g, imageColour.b, alpha};
        if (auto* t = s.creditText.get())
            t->color = {textColour.r, textColour.g, textColour.b, alpha};
        // Waits after the last step too, so the credits are shown at full alpha for a frame before
        // they scroll.
        co_await engine::NextFrame();
    }
    auto* scroll = s.creditScroll.get();
    if (!scroll) co_return;
    // The position is counted in v rather than read back each frame, so the loop reaches 0 and
    // ends even if the scroll view goes away. A step larger than what is left, say 0.02 at 0.01,
    // is clamped to 0.
    for (float v = scroll->verticalNormalizedPosition(); v > 0;) {
        v = std::max(0.0f, v - CREDITS_SCROLL_PER_SECOND * engine::Time::deltaTime());
        if (auto* live = s.creditScroll.get()) live->SetVerticalNormalizedPosition(v);
        if (v > 0) co_await engine::NextFrame();
    }
}

}  // namespace roadmend
