#pragma once
// Where the window was and how big, kept in a small text file between runs ("x y width height
// fullscreen"); a file that is missing, unreadable or out of range gives no placement.

#include <optional>
#include <string>

namespace engine::sdl {

struct WindowPlacement {
    int x = 0, y = 0, width = 0, height = 0;
    bool fullscreen = false;

    static std::optional<WindowPlacement> Load(const std::string& path);
    // False (and a warning in the log) when the file cannot be written.
    bool Save(const std::string& path) const;
};

}  // namespace engine::sdl
