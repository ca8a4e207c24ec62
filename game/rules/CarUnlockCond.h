#pragma once
// How a car is won: by the rewarded-video draw or by clearing a stage.

namespace roadmend {

enum class CarUnlockCond : int { AD = 0, Stage = 1 };

}  // namespace roadmend
