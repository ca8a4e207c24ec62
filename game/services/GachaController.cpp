/*
 * Plays the reveal of a won car. GetCar switches the reveal's root on, starts its animation,
 * places a copy of the car's prefab under it and starts a sequence that watches the animator. When
 * the animation ends, that sequence calls ResetAll, which hides the root and destroys the car,
 * leaving the object ready for the next reveal. FindParts looks up the needed children once for
 * all of these.
 */
#include "game/services/GachaController.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/prefab/Prefab.h"
#include "engine/world/ParticleSystem.h"
#include "engine/world/SpriteRenderer.h"
#include "game/services/CarManager.h"
#include "game/services/SFXManager.h"
#include "game/services/Util.h"

namespace roadmend {

void GachaController::Start() {
    // A reveal asked for before the first frame is kept.
    if (FindParts() && !_wait.running()) ResetAll();
}

bool GachaController::FindParts() {
    // The flag records that the search was made, not that it succeeded, so missing parts are
    // reported once. A missing animator still counts as usable, and the reveal then runs without
    // its animation.
    if (_found) return _gachaRoot && _carRoot;
    _found = true;
    _gachaRoot = gameObject()->Find("root");
    _carRoot = gameObject()->Find("root/Car");
    if (_gachaRoot) _gachaAnimator = _gachaRoot->GetComponent<engine::Animator>();
    if (!_gachaRoot || !_carRoot || !_gachaAnimator)
        engine::Log::Error("GachaController: \"" + gameObject()->Path() +
                           "\" lacks root, root/Car or the root's animator");
    return _gachaRoot && _carRoot;
}

void GachaController::ResetAll() {
    if (!FindParts()) return;
    _gachaRoot->SetActive(false);
    for (const auto& child : _carRoot->children()) engine::Destroy(child.get());
    // ShowGotchaOnly does not touch these direct children; they are switched on under the hidden
    // root so that the next reveal shows them all.
    for (const auto& child : _gachaRoot->children()) child->SetActive(true);
}

void GachaController::GetCar(int carID) {
    // Played before the parts are checked, so the sound is heard even when the reveal cannot be
    // shown.
    SFXManager::PlaySFX(CAR_GAIN_SFX);
    if (!FindParts()) return;
    _gachaRoot->SetActive(true);
    if (_gachaAnimator) _gachaAnimator->Play(GOTCHA_STATE);

    if (auto prefab = CarManager::GetCarPrefab(carID)) {
        // Parented under the car root because ResetAll clears exactly that object's children.
        engine::SceneObject* car = engine::Instantiate(prefab, _carRoot.get());
        car->transform().SetLocalScale({CAR_SCALE, CAR_SCALE, 1});
        car->transform().SetLocalRotation(CAR_ROTATION);
        if (engine::SceneObject* root = car->Find("root")) {
            if (auto* anim = root->GetComponent<engine::Animator>()) {
                anim->keepStateOnDisable = true;
                anim->Play(CAR_IDLE_STATE);
            }
            ShowGotchaOnly(*root);
        }
    } else {
        engine::Log::Error("GachaController: no car art at \"" + CarManager::CarPrefabPath(carID) +
                           "\"; the reveal shows no car");
    }

    // An earlier reveal's wait would otherwise end in its own ResetAll and take this car away.
    _wait.Stop();
    _wait = StartSequence(WaitForAnimation());
}

void GachaController::ShowGotchaOnly(engine::SceneObject& carRootChild) {
    for (const auto& part : carRootChild.children()) {
        if (part->name() != GOTCHA_EFFECT) {
            part->SetActive(false);
            continue;
        }
        // The raise is added to the present order, so a second pass over the same object would
        // lift it twice. Each reveal works on a fresh copy and raises it once.
        IncreaseSortingOrderRecursive(part->transform());
        part->SetActive(true);
        if (auto* particles = part->GetComponentInChildren<engine::ParticleSystem>(true))
            particles->Play();
    }
}

bool GachaController::IsAnimating() const {
    return Util::IsPlaying(_gachaAnimator.get(), GOTCHA_STATE);
}

// Adds the same amount throughout the subtree, which keeps the parts' order among themselves while
// lifting them together.
void GachaController::IncreaseSortingOrderRecursive(engine::Transform& t) {
    engine::SceneObject* object = t.owner();
    if (auto* sprite = object->GetComponent<engine::SpriteRenderer>())
        sprite->sortingOrder += SORTING_ORDER_RAISE;
    if (auto* particles = object->GetComponent<engine::ParticleSystem>())
        particles->sortingOrder += SORTING_ORDER_RAISE;
    for (const auto& child : object->children()) IncreaseSortingOrderRecursive(child->transform());
}

engine::Sequence GachaController::WaitForAnimation() {
    while (IsAnimating()) co_await engine::NextFrame();
    // Reached at the first check that finds the state not playing, so without a running animation
    // the reveal closes at once.
    ResetAll();
}

}  // namespace roadmend
