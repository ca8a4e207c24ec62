#pragma once
// Where the window was and how big, kept in a small text file between runs ("x y width height
// fullscreen", the position being the inside of the window, without the window manager's frame);
// a file that is missing, unreadable or out of range gives no placement. A kept placement is
// fitted onto a display that exists before it is used.

#include <optional>
#include <string>

namespace engine::sdl {

// A rectangle on the desktop, in the desktop's units.
struct DesktopArea {
    int x = 0, y = 0, width = 0, height = 0;
};

// The window manager's decoration around the window's inside (title bar, borders).
struct WindowFrame {
    int left = 0, top = 0, right = 0, bottom = 0;
};

struct WindowPlacement {
    int x = 0, y = 0, width = 0, height = 0;
    bool fullscreen = false;

    static std::optional<WindowPlacement> Load(const std::string& path);
    // False (and a warning in the log) when the file cannot be written.
    bool Save(const std::string& path) const;

    // This placement shrunk (aspect kept) and moved as little as needed so the window with its
    // frame lies inside `usable`; a placement that fits is returned unchanged.
    WindowPlacement FittedInto(const DesktopArea& usable, const WindowFrame& frame) const;
};

// How much larger than its logical size the window opens on a display of `dpi` dots per inch: 1
// near the usual 96 (the reading of a display's physical size is rough), else the ratio to 96 in
// quarter steps, at most 4.
float DesktopScaleFromDpi(float dpi);
// The scale an X desktop asks of its programs by a setting such as GDK_SCALE ("2"): a whole
// number from 1 to 4; anything else (or none) is 1.
float DesktopScaleFromSetting(const char* value);

}  // namespace engine::sdl
