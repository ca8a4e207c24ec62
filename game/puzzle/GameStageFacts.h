#pragma once
// The stage flow's facts from the game's own data: the checked level records of the static data,
// the player's car collection and whether the device is online.

#include "game/rules/LevelRecord.h"
#include "game/rules/StageFlow.h"

namespace roadmend {

class GameStageFacts : public StageFacts {
  public:
    static constexpr float DEFAULT_SPEED = LevelRecord::kDefaultSpeed;

    bool Online() const override;
    bool HasLevel(int stage) const override;
    std::string EpisodeOf(int stage) const override;
    // A level's "speed" as the document checked it; the default without a readable record.
    float SpeedOf(int stage) const override;
    int UnlockCarOf(int stage) const override;
    bool RandomCarOf(int stage) const override;
    bool IsNewCar(int carID) const override;
    int DrawRandomCar() override;
};

}  // namespace roadmend
