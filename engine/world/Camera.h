#pragma once
// An orthographic camera. The main camera draws the world; a background camera draws the canvas
// given to it before anything else. Screen points are pixels, origin top-left, y down.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Camera : public Component {
  public:
    enum class Role { Main, Background, Other };

    Camera() = default;
    ~Camera() override;

    float orthographicSize = 5.0f;  // half the view's height in world units
    Color backgroundColor = Color::Hex(0x203040);
    Role role = Role::Main;
    int depth = 0;

    // The main camera of the loaded scenes (first active one with Role::Main), or null.
    static Camera* main();

    Vec2 ScreenToWorld(Vec2 screen) const;
    Vec2 WorldToScreen(Vec2 world) const;
    // World units per screen pixel.
    float unitsPerPixel() const;
    // The visible world rectangle (x, y = bottom-left).
    Rect worldRect() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
