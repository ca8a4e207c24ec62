#pragma once
// The widget gallery: every UI widget, a tilemap with turned and mirrored tiles, sprites, particles
// and Korean text on one screen, for screenshots and UI work (`roadmend --scene Gallery`).

namespace roadmend {

inline constexpr const char* kGallerySceneName = "Gallery";

// Builds the gallery's objects into the scene being loaded.
void BuildGalleryScene();

}  // namespace roadmend
