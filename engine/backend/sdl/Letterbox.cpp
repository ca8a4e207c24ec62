/*
 * Picks the largest scale at which the whole logical screen fits the window, and centres it there.
 */
#include "engine/backend/sdl/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

void Letterbox::Fit(int windowWidth, int windowHeight) {
    // Scale 1 for an empty size keeps ToLogical from dividing by zero.
    if (windowWidth <= 0 || windowHeight <= 0 || _logicalW <= 0 || _logicalH <= 0) {
        _scale = 1;
        _offset = {};
        return;
    }
    // A 540 x 960 screen in a 1000 x 960 window gets min(1.85, 1) = 1 and side bars of 230.
    _scale = std::min(static_cast<float>(windowWidth) / _logicalW,
                      static_cast<float>(windowHeight) / _logicalH);
    // Whole-pixel bars keep the picture's edges crisp.
    _offset = {std::floor((windowWidth - _logicalW * _scale) / 2),
               std::floor((windowHeight - _logicalH * _scale) / 2)};
}

}  // namespace engine::sdl
