#pragma once
// The button, placed in other scenes, that opens the garage.

#include "game/services/SceneButton.h"

namespace roadmend {

class GarageButton : public SceneButton {
  public:
    static constexpr const char* TARGET_SCENE = "GarageScene";
    GarageButton() : SceneButton(TARGET_SCENE) {}
};

}  // namespace roadmend
