#pragma once
// Plays the reveal of one won car: the gacha's "root" shows its burst animation with the car's art
// and its Gotcha effect on top, then hides again and drops the car. Used by the garage and by the
// won-car pop-up of a stage; both poll IsAnimating instead of being called back.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace engine {
class Animator;
class SceneObject;
class Transform;
}  // namespace engine

namespace roadmend {

class GachaController : public engine::Component {
  public:
    static constexpr const char* GOTCHA_STATE = "Ani_Garage_Gotcha";
    static constexpr const char* CAR_IDLE_STATE = "Idle_01";
    static constexpr const char* GOTCHA_EFFECT = "Gotcha";
    static constexpr const char* CAR_GAIN_SFX = "Garage/CarGain";
    // The car art is drawn in car units; the gacha in canvas pixels.
    static constexpr float CAR_SCALE = 250;
    static constexpr float CAR_ROTATION = -90;
    // Lifts the car's effect over the gacha's own burst.
    static constexpr int SORTING_ORDER_RAISE = 100;

    void Start() override;

    // Hides the reveal, drops any car instance and shows every part of the root again.
    void ResetAll();
    // Starts the reveal of `carID`; a car without art reveals nothing but the burst (logged).
    void GetCar(int carID);
    bool IsAnimating() const;
    // Raises the sorting order of the sprite and particle renderers of `t` and all below it.
    static void IncreaseSortingOrderRecursive(engine::Transform& t);
    // Waits while the reveal animates, then ResetAll.
    engine::Sequence WaitForAnimation();

    engine::SceneObject* gachaRoot() const { return _gachaRoot.get(); }
    engine::SceneObject* carRoot() const { return _carRoot.get(); }

  private:
    // Start may not have run yet when a caller of the same frame asks for a reveal.
    bool FindParts();
    void ShowGotchaOnly(engine::SceneObject& carRootChild);

    engine::Ref<engine::SceneObject> _gachaRoot;
    engine::Ref<engine::SceneObject> _carRoot;
    engine::Ref<engine::Animator> _gachaAnimator;
    engine::SequenceHandle _wait;
    bool _found = false;
};

}  // namespace roadmend
