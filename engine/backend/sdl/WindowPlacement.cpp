/*
 * Load and Save share one format, a line of five integers in a fixed order, so a change to one
 * must be made in the other. Load takes the line whole or not at all, and a missing file is passed
 * over without a warning.
 */
#include "engine/backend/sdl/WindowPlacement.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace engine::sdl {

namespace {
// Beyond any desktop: a larger number is a damaged file, not a window.
constexpr long kMaxCoordinate = 1 << 16;

bool InRange(long v, long min) {
    return v >= min && v <= kMaxCoordinate;
}
}  // namespace

std::optional<WindowPlacement> WindowPlacement::Load(const std::string& path) {
    std::ifstream in(path);
    if (!in) return std::nullopt;
    std::string line;
    std::getline(in, line);
    std::istringstream fields(line);
    long x = 0, y = 0, w = 0, h = 0, full = 0;
    std::string rest;
    // The read into rest must fail: a sixth field, as in "10 20 800 600 0 7", rejects the line.
    // Positions may be negative, for a display left of or above the main one, but sizes start at
    // 1.
    if (!(fields >> x >> y >> w >> h >> full) || (fields >> rest) || !InRange(x, -kMaxCoordinate) ||
        !InRange(y, -kMaxCoordinate) || !InRange(w, 1) || !InRange(h, 1) ||
        (full != 0 && full != 1)) {
        Log::Warning(path + ":1: not a window placement (x y width height 0|1); ignored");
        return std::nullopt;
    }
    return WindowPlacement{static_cast<int>(x), static_cast<int>(y), static_cast<int>(w),
                           static_cast<int>(h), full == 1};
}

bool WindowPlacement::Save(const std::string& path) const {
    // Written beside and renamed over, so a killed program never leaves half a line.
    const std::string temp = path + ".new";
    {
        // The block ends before the rename so that the stream has flushed and closed the file by
        // then.
        std::ofstream out(temp, std::ios::trunc);
        out << x << ' ' << y << ' ' << width << ' ' << height << ' ' << (fullscreen ? 1 : 0)
            << '\n';
        if (!out) {
            Log::Warning("cannot keep the window's placement in " + temp);
            return false;
        }
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        Log::Warning("cannot keep the window's placement in " + path);
        return false;
    }
    return true;
}

}  // namespace engine::sdl
