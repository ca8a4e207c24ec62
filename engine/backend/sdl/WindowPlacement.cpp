/*
 * Keeps a window's place, size and full-screen state in a one-line text file, fits such a
 * placement onto a desktop area, and picks an opening scale. Load accepts a line whole or not at
 * all, Save replaces the old file only once the new one is written, and unusable scale input gives
 * 1.
 */
#include "engine/backend/sdl/WindowPlacement.h"

#include <algorithm>
#include <cmath>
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
    // A missing file is no error and passes without a warning; only a line that cannot be used is
    // logged.
    if (!in) return std::nullopt;
    std::string line;
    std::getline(in, line);
    std::istringstream fields(line);
    long x = 0, y = 0, w = 0, h = 0, full = 0;
    std::string rest;
    // Reading one more word must fail, so a sixth field rejects the line. Positions may be
    // negative, sizes start at 1.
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

WindowPlacement WindowPlacement::FittedInto(const DesktopArea& usable,
                                            const WindowFrame& frame) const {
    WindowPlacement out = *this;
    const int roomW = usable.width - frame.left - frame.right;
    const int roomH = usable.height - frame.top - frame.bottom;
    // Without room or a real size there is nothing to divide by, so the placement stays as it was.
    if (roomW <= 0 || roomH <= 0 || width <= 0 || height <= 0) return out;
    if (width > roomW || height > roomH) {
        // The tighter side sets the scale for both: 1000x2000 in a room of 1500x1000 gives 0.5, so
        // 500x1000. The clamp below keeps a very thin side from rounding down to 0.
        const double s =
            std::min(static_cast<double>(roomW) / width, static_cast<double>(roomH) / height);
        out.width = std::clamp(static_cast<int>(width * s), 1, roomW);
        out.height = std::clamp(static_cast<int>(height * s), 1, roomH);
    }
    const int minX = usable.x + frame.left,
              maxX = usable.x + usable.width - frame.right - out.width;
    const int minY = usable.y + frame.top,
              maxY = usable.y + usable.height - frame.bottom - out.height;
    out.x = std::clamp(x, minX, std::max(minX, maxX));
    out.y = std::clamp(y, minY, std::max(minY, maxY));
    return out;
}

float DesktopScaleFromDpi(float dpi) {
    constexpr float kUsualDpi = 96, kNoise = 1.2f, kStep = 0.25f, kLargest = 4;
    // Written as a negation so that NaN also gives 1.
    if (!(dpi > 0) || dpi < kUsualDpi * kNoise) return 1;
    // For example 144 dpi is 1.5 times 96, six quarter steps, so 1.5.
    return std::min(kLargest, std::round(dpi / kUsualDpi / kStep) * kStep);
}

float DesktopScaleFromSetting(const char* value) {
    constexpr int kLargest = 4;
    // The first character is checked first: an empty value has no second one.
    if (!value || value[0] < '1' || value[0] > '0' + kLargest || value[1] != '\0') return 1;
    return static_cast<float>(value[0] - '0');
}

}  // namespace engine::sdl
