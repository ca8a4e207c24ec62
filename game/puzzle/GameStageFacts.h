#pragma once
// The stage flow's facts from the game's own data: the static data's level records, the player's
// car collection and whether the device is online.

#include "game/rules/StageFlow.h"

namespace roadmend {

class GameStageFacts : public StageFacts {
  public:
    static constexpr float DEFAULT_SPEED = 0.5f;

    bool Online() const override;
    bool HasLevel(int stage) const override;
    std::string EpisodeOf(int stage) const override;
    // A level's "speed"; what is not a positive finite number is the default.
    float SpeedOf(int stage) const override;
    int UnlockCarOf(int stage) const override;
    bool RandomCarOf(int stage) const override;
    bool IsNewCar(int carID) const override;
    int DrawRandomCar() override;
};

}  // namespace roadmend
