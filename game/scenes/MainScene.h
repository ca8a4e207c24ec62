#pragma once
// The scene "MainScene": the title, the play and garage buttons, the episode label, the settings
// panel and the credits, laid out by "Scenes/MainScene" and wired to the menu's controller.

namespace roadmend {

constexpr const char* kMainSceneName = "MainScene";

void BuildMainScene();

}  // namespace roadmend
