#pragma once
// The scene "GarageScene": the two tabs, the car grid, the AD car button and the gacha reveal,
// laid out by "Scenes/GarageScene" (rows and cells from "Scenes/Garage/Row" and ".../Cell").

namespace roadmend {

constexpr const char* kGarageSceneName = "GarageScene";

void BuildGarageScene();

}  // namespace roadmend
