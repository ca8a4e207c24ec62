#pragma once
// Plays the game's short effects on two sources: one for the interface and the stage, one for the
// car. Ten frequent effects are assigned as clips in the scene; others are played by path. The
// component lives on a kept-alive object of the preload scene; its state belongs to the run, reached
// through the static calls.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/services/FrequentSFX.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace roadmend {

class SFXManager : public engine::Component {
  public:
    static constexpr float SFX_VOLUME = 0.7f;
    static constexpr const char* SFX_PATH_PREFIX = "Sound/SFX/";

    std::shared_ptr<engine::AudioClip> buttonSelect;
    std::shared_ptr<engine::AudioClip> carCombo1, carCombo2, carCombo3, carCombo4;
    std::shared_ptr<engine::AudioClip> carComboStart;
    std::shared_ptr<engine::AudioClip> carBlinker;
    std::shared_ptr<engine::AudioClip> stageClear;
    std::shared_ptr<engine::AudioClip> stageFail;
    std::shared_ptr<engine::AudioClip> stageRotate;

    // The creation step, once the scene has assigned the clips: takes the object's first and second
    // audio sources (adding what is missing), sets both to 0.7, reads the effects switch and builds
    // the effect table. Start calls it when nobody did.
    void Awake();
    void Start() override;

    static void SetSFXOn(bool sfxOn);
    static void PlaySFX(FrequentSFX sfxEnum, bool isCar = false);
    static void PlaySFX(const std::string& sfxPath, bool isCar = false);

    static engine::AudioSource* generalSource();
    static engine::AudioSource* carSource();
    static bool sfxOn();
    // Forgets this run's sources, switch and table, as at a new start.
    static void ResetStatic();

  private:
    static void PlayOn(std::shared_ptr<engine::AudioClip> clip, bool isCar);

    struct State;
    static State& S();

    bool _awoken = false;
};

}  // namespace roadmend
