/*
 * Keeps one static list of enabled cameras, from which the main camera is picked, and converts
 * between screen pixels and world units. The conversions and the visible rectangle share
 * unitsPerPixel(), so they stay consistent with each other.
 */
#include "engine/world/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace {
std::vector<Camera*>& Enabled() {
    static std::vector<Camera*> cams;
    return cams;
}
}  // namespace

Camera::~Camera() {
    std::erase(Enabled(), this);
}

void Camera::OnEnable() {
    // The search keeps a camera from being listed twice.
    if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end())
        Enabled().push_back(this);
}

void Camera::OnDisable() {
    std::erase(Enabled(), this);
}

Camera* Camera::main() {
    for (Camera* c : Enabled())
        if (c->role == Role::Main && c->isActiveAndEnabled()) return c;
    return nullptr;
}

float Camera::unitsPerPixel() const {
    // With a size of 5 and a height of 1000 pixels this gives 0.01; the floor of 1 prevents
    // division by zero.
    return orthographicSize * 2.0f / static_cast<float>(std::max(1, Screen::height()));
}

Vec2 Camera::ScreenToWorld(Vec2 s) const {
    const float upp = unitsPerPixel();
    Vec3 c = gameObject()->transform().position();
    // Y is subtracted because screen y grows downwards and world y upwards.
    return {c.x + (s.x - Screen::width() / 2.0f) * upp,
            c.y - (s.y - Screen::height() / 2.0f) * upp};
}

Vec2 Camera::WorldToScreen(Vec2 w) const {
    const float upp = unitsPerPixel();
    Vec3 c = gameObject()->transform().position();
    return {(w.x - c.x) / upp + Screen::width() / 2.0f,
            -(w.y - c.y) / upp + Screen::height() / 2.0f};
}

Rect Camera::worldRect() const {
    const float upp = unitsPerPixel();
    float w = Screen::width() * upp, h = Screen::height() * upp;
    Vec3 c = gameObject()->transform().position();
    return {c.x - w / 2, c.y - h / 2, w, h};
}

}  // namespace engine
