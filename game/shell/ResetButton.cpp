/*
 * Moves the saved progress to the stage typed in a number field and reloads the active scene on
 * it. Start connects the button to OnClickButton, which parses the text through StageFrom and then
 * asks SharedData whether that stage has a level. The episode follows the stage, and the picture
 * and music are refreshed only when the episode changed.
 */
#include "game/shell/ResetButton.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "game/services/BackgroundImageManager.h"
#include "game/services/BackgroundMusicManager.h"
#include "game/services/SFXManager.h"
#include "game/services/SharedData.h"

namespace roadmend {

void ResetButton::Start() {
    button = gameObject()->GetComponent<engine::Button>();
    if (button) button->onClick.AddListener([this] { OnClickButton(); });
    if (stageInput) {
        stageInput->SetContentType(engine::InputField::ContentType::IntegerNumber);
        stageInput->SetTextWithoutNotify("1");
    }
}

// The whole text must be one integer: "12" gives 12, while "12a", an empty text or a number too
// big for int gives 1. Whether the stage exists is left to OnClickButton.
int ResetButton::StageFrom(const std::string& text) {
    int stage = 1;
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, stage);
    return error == std::errc() && at == end ? stage : 1;
}

void ResetButton::OnClickButton() {
    SFXManager::PlaySFX(FrequentSFX::BUTTON_SELECT);
    SharedData::SetStageID(StageFrom(stageInput ? stageInput->text() : std::string()));
    if (!SharedData::hasCurrentLevel()) SharedData::SetStageID(1);

    // Taken before SetEpisodeID, since the comparison below needs the old episode.
    const std::string before = SharedData::episodeID();
    const LevelRecord* level = SharedData::currentLevelData();
    if (level && !level->episodeID.empty()) SharedData::SetEpisodeID(level->episodeID);
    if (SharedData::episodeID() != before) {
        BackgroundImageManager::LoadBackgroundImagePrefab();
        BackgroundMusicManager::PlayBackgroundMusic(false);
    }
    engine::Scenes::Load(engine::Scenes::ActiveName());
}

}  // namespace roadmend
