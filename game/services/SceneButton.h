#pragma once
// A button that leaves its scene for another one: it plays the button sound, records the scene it
// leaves in SharedData::beforeScene and opens the target. StageButton and GarageButton are these.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

namespace roadmend {

class SceneButton : public engine::Component {
  public:
    // Takes the object's own button and binds it to OnClickButton.
    void Start() override;
    void OnClickButton();

    const std::string& targetScene() const { return _targetScene; }

  protected:
    explicit SceneButton(std::string targetScene) : _targetScene(std::move(targetScene)) {}

  private:
    std::string _targetScene;
    engine::Ref<engine::Button> _button;
};

}  // namespace roadmend
