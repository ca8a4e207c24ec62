#pragma once
// The scene "MaptoolScene": the level editor's board, car, palette, stack list, inputs and
// commands, laid out by the prefab document "Scenes/MaptoolScene" in a landscape window, with the
// map tool's controller and the car wired to them by object path.

#include "game/rules/MaptoolCheck.h"

namespace roadmend {

constexpr const char* kMaptoolSceneName = "MaptoolScene";
// The landscape screen the layout is made for.
constexpr int kMaptoolScreenWidth = 1600;
constexpr int kMaptoolScreenHeight = 900;

// `difficulty` gives the Check its difficulty figure (empty: none).
void BuildMaptoolScene(const DifficultyMeasure& difficulty = {});

}  // namespace roadmend
