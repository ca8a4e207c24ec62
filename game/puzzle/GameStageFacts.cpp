/*
 * Answers the stage flow's questions by asking the static data and the services afresh on each
 * call, so nothing is cached here. Questions about a level fall back to a neutral answer when the
 * record is missing: an empty episode, the default speed, -1 for no car, or false.
 */
#include "game/puzzle/GameStageFacts.h"

#include <string>

#include "game/services/CarManager.h"
#include "game/services/SharedData.h"
#include "game/services/Statics.h"

namespace roadmend {

namespace {

// The checked record of `stage`; null when the document has none or cannot read it.
const LevelRecord* Record(int stage) {
    const StaticDocument* doc = Statics::Document();
    return doc ? doc->Level(stage) : nullptr;
}

}  // namespace

bool GameStageFacts::Online() const {
    return SharedData::isOnline();
}

// Asks the document directly and not through Record, so the answer does not depend on Level giving
// a record.
bool GameStageFacts::HasLevel(int stage) const {
    const StaticDocument* doc = Statics::Document();
    return doc && doc->HasStage(stage);
}

std::string GameStageFacts::EpisodeOf(int stage) const {
    const LevelRecord* level = Record(stage);
    return level ? level->episodeID : std::string();
}

float GameStageFacts::SpeedOf(int stage) const {
    const LevelRecord* level = Record(stage);
    return level ? level->speed : DEFAULT_SPEED;
}

// -1 stands for no car, so an unlockCar of 0 still comes through as a car.
int GameStageFacts::UnlockCarOf(int stage) const {
    const LevelRecord* level = Record(stage);
    return level && level->unlockCar ? *level->unlockCar : -1;
}

bool GameStageFacts::RandomCarOf(int stage) const {
    const LevelRecord* level = Record(stage);
    return level && level->randomCar;
}

bool GameStageFacts::IsNewCar(int carID) const {
    return !CarManager::HasCar(carID);
}

int GameStageFacts::DrawRandomCar() {
    return CarManager::GetRandomCar(false);
}

}  // namespace roadmend
