/*
 * Writes the label once, in Start, so a later change of episode is not followed; without a text
 * component it logs an error and stops.
 */
#include "game/puzzle/EpisodeText.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/services/SharedData.h"

namespace roadmend {

void EpisodeText::Start() {
    auto* label = gameObject()->GetComponent<engine::Text>();
    if (!label) {
        engine::Log::Error("EpisodeText: \"" + gameObject()->Path() + "\" has no text label");
        return;
    }
    label->text = PREFIX + SharedData::episodeID();
}

}  // namespace roadmend
