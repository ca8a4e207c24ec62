#pragma once
// The game scene's pop-ups after a cleared stage: the offer of a random car for a rewarded video,
// and the won-car pop-up that reveals a car and lets the player drive it at once. They show what
// the stage flow decided and use the stage controller's panels.

#include "engine/core/Sequence.h"

namespace roadmend {

class StageController;

class StagePopUps {
  public:
    explicit StagePopUps(StageController& stage) : _stage(stage) {}

    // The random-car offer for `carID`; its claim button asks for the video.
    void ShowRandomCarOffer(int carID);
    // The offer is over: the success panel, then the reveal of `carID` when one was claimed.
    void ShowSuccessAfterOffer(int carID);
    // The reveal, then the won-car pop-up with its car button.
    engine::Sequence ShowCarPopUp(int newCarID);
    // The car button: toggles between the car driven before and the won car.
    void OnGachaCarClick(int newCarID);
    bool RevealRunning() const;

  private:
    StageController& _stage;
};

}  // namespace roadmend
