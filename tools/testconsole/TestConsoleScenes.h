#pragma once
// The two developer test scenes, not reachable from the game's menus: "NativeTestScene" (every
// native operation, push messaging and the crash reporter) and "AdsTestScene" (rewarded videos,
// interstitials and ad logs). Each is a camera and one object with its behaviour; the behaviour
// builds the test console when the scene starts.

namespace Tavrel {

inline constexpr const char* kNativeTestSceneName = "NativeTestScene";
inline constexpr const char* kAdsTestSceneName = "AdsTestScene";

// Build the scene's objects into the scene being loaded.
void BuildNativeTestScene();
void BuildAdsTestScene();

}  // namespace Tavrel
