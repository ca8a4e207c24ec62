#pragma once
// Fits the logical screen (e.g. 540 x 960) into a window of any size, keeping its aspect: the bars
// left over on two sides stay black, and window points map back to logical pixels.

#include "engine/core/Math.h"

namespace engine::sdl {

class Letterbox {
  public:
    Letterbox() = default;
    Letterbox(int logicalWidth, int logicalHeight)
        : _logicalW(logicalWidth), _logicalH(logicalHeight) {}

    // The window's drawable size in pixels; recomputes scale and bars.
    void Fit(int windowWidth, int windowHeight);

    float scale() const { return _scale; }
    Vec2 offset() const { return _offset; }
    int logicalWidth() const { return _logicalW; }
    int logicalHeight() const { return _logicalH; }

    // Logical pixels -> window pixels and back.
    Vec2 ToWindow(Vec2 logical) const {
        return {_offset.x + logical.x * _scale, _offset.y + logical.y * _scale};
    }
    Vec2 ToLogical(Vec2 window) const {
        return {(window.x - _offset.x) / _scale, (window.y - _offset.y) / _scale};
    }
    Rect ToWindow(Rect logical) const {
        return {_offset.x + logical.x * _scale, _offset.y + logical.y * _scale,
                logical.width * _scale, logical.height * _scale};
    }
    // The window area that shows the logical screen.
    Rect viewport() const {
        return ToWindow(Rect{0, 0, static_cast<float>(_logicalW), static_cast<float>(_logicalH)});
    }

  private:
    int _logicalW = 540, _logicalH = 960;
    float _scale = 1;
    Vec2 _offset;
};

}  // namespace engine::sdl
