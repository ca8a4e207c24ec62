#include "game/puzzle/GameStageFacts.h"

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "game/services/CarManager.h"
#include "game/services/SharedData.h"
#include "game/services/Statics.h"

namespace roadmend {

namespace {

const Statics::Node* LevelField(int stage, const char* key) {
    const Statics::Node* level = Statics::Val({"levels", std::to_string(stage)});
    if (!level || !level->is_object()) return nullptr;
    auto it = level->find(key);
    return it != level->end() ? &*it : nullptr;
}

// A whole number that fits an int, or `fallback`.
int IntOf(const Statics::Node* node, int fallback) {
    if (!node || !node->is_number()) return fallback;
    const double v = node->get<double>();
    if (!std::isfinite(v) || v < -2147483648.0 || v > 2147483647.0) return fallback;
    return static_cast<int>(v);
}

}  // namespace

bool GameStageFacts::Online() const {
    return SharedData::isOnline();
}

bool GameStageFacts::HasLevel(int stage) const {
    return Statics::Val({"levels", std::to_string(stage)}) != nullptr;
}

std::string GameStageFacts::EpisodeOf(int stage) const {
    const Statics::Node* episode = LevelField(stage, "episode_id");
    return episode && episode->is_string() ? episode->get<std::string>() : std::string();
}

float GameStageFacts::SpeedOf(int stage) const {
    const Statics::Node* speed = LevelField(stage, "speed");
    if (!speed || !speed->is_number()) return DEFAULT_SPEED;
    const double v = speed->get<double>();
    return std::isfinite(v) && v > 0 ? static_cast<float>(v) : DEFAULT_SPEED;
}

int GameStageFacts::UnlockCarOf(int stage) const {
    return IntOf(LevelField(stage, "unlock_car"), -1);
}

bool GameStageFacts::RandomCarOf(int stage) const {
    return Statics::IsOne(LevelField(stage, "random_car"));
}

bool GameStageFacts::IsNewCar(int carID) const {
    return !CarManager::HasCar(carID);
}

int GameStageFacts::DrawRandomCar() {
    return CarManager::GetRandomCar(false);
}

}  // namespace roadmend
