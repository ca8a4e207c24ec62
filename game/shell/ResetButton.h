#pragma once
// Debug stage jump: a number field and a button that move the saved progress to a chosen stage
// (stage 1 when the field is empty or names no stage) and reload the scene they sit in. Shown
// only when the game runs with --debug-controls.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class InputField;
}  // namespace engine

namespace roadmend {

class ResetButton : public engine::Component {
  public:
    engine::Ref<engine::InputField> stageInput;

    void Start() override;
    void OnClickButton();

    // The stage a field's text names: its integer value, 1 when empty or out of range.
    static int StageFrom(const std::string& text);

  private:
    engine::Ref<engine::Button> button;
};

}  // namespace roadmend
