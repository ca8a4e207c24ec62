#pragma once
// The scene "GameScene": the board, the car and every panel of a stage, laid out by the prefab
// document "Scenes/GameScene", with the stage controller and the car wired to them by object path.

namespace roadmend {

constexpr const char* kGameSceneName = "GameScene";
constexpr const char* kCreditsText = "Text/Credits";

void BuildGameScene();

}  // namespace roadmend
