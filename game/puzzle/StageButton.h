#pragma once
// The main menu's play button: opens the game scene at the stored stage.

#include "game/services/SceneButton.h"

namespace roadmend {

class StageButton : public SceneButton {
  public:
    static constexpr const char* TARGET_SCENE = "GameScene";
    StageButton() : SceneButton(TARGET_SCENE) {}
};

}  // namespace roadmend
