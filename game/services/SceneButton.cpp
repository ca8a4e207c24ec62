/*
 * Ties a button's click to a scene change: Start hooks OnClickButton to the object's button, and a
 * click plays the sound, records the active scene and loads the target.
 */
#include "game/services/SceneButton.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/services/SFXManager.h"
#include "game/services/SharedData.h"

namespace roadmend {

void SceneButton::Start() {
    _button = gameObject()->GetComponent<engine::Button>();
    if (!_button) {
        engine::Log::Error("\"" + gameObject()->Path() + "\" has no button to open \"" +
                           _targetScene + "\"");
        return;
    }
    _button->onClick.AddListener([this] { OnClickButton(); });
}

void SceneButton::OnClickButton() {
    SFXManager::PlaySFX(FrequentSFX::BUTTON_SELECT);
    // Recorded before the load, while the active scene is still the one being left.
    SharedData::SetBeforeScene(engine::Scenes::ActiveName());
    if (!engine::Scenes::Load(_targetScene))
        engine::Log::Error("The scene \"" + _targetScene + "\" is not part of this build");
}

}  // namespace roadmend
