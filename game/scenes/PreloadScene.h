#pragma once
// The scene "PreloadScene", the first of every run: the background camera, the music and effects
// players (kept for the whole run) and the start-up controller, laid out by "Scenes/PreloadScene".

namespace roadmend {

constexpr const char* kPreloadSceneName = "PreloadScene";

void BuildPreloadScene();

}  // namespace roadmend
