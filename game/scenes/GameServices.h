#pragma once
// The process-wide services that the preload scene normally brings up (effects and music players,
// the background camera and picture, the car collection, reachability, the ad manager). A scene
// opened directly calls EnsureStarted so that it plays the same; what already runs is left alone.

namespace roadmend {

class GameServices {
  public:
    GameServices() = delete;

    static constexpr const char* SFX_OBJECT = "SFXManager";
    static constexpr const char* BGM_OBJECT = "BackgroundMusicManager";
    static constexpr const char* BACKGROUND_CAMERA = "Background Camera";

    static void EnsureStarted();
};

}  // namespace roadmend
