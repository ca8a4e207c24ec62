/*
 * Works out world values from local ones by climbing the owner's parent chain on each call, so
 * nothing is cached and a change to a parent shows at the next read. The setters go the other way:
 * they take the parent's world value out of the requested one and store the rest as local.
 */
#include "engine/core/Transform.h"

#include "engine/core/SceneObject.h"

namespace engine {

Matrix2D Transform::LocalMatrix() const {
    return Matrix2D::TRS(_position.xy(), _rotation, {_scale.x, _scale.y});
}

Matrix2D Transform::WorldMatrix() const {
    Matrix2D m = LocalMatrix();
    // Parents multiply from the left, so a point passes through the object's own matrix first and
    // the root's last.
    for (SceneObject* p = _owner ? _owner->parent() : nullptr; p; p = p->parent())
        m = p->transform().LocalMatrix() * m;
    return m;
}

Vec3 Transform::position() const {
    Vec2 p = WorldMatrix().Apply({0, 0});
    float z = _position.z;
    for (SceneObject* q = _owner ? _owner->parent() : nullptr; q; q = q->parent())
        z += q->transform()._position.z;
    return {p.x, p.y, z};
}

void Transform::SetPosition(Vec3 world) {
    SceneObject* parent = _owner ? _owner->parent() : nullptr;
    if (!parent) {
        _position = world;
        return;
    }
    Vec2 local = parent->transform().WorldMatrix().Inverse().Apply(world.xy());
    // The 2D matrix carries no depth, so z is a plain difference: under a parent at world z 5,
    // asking for 7 stores 2.
    float z = world.z - parent->transform().position().z;
    _position = {local.x, local.y, z};
}

float Transform::rotation() const {
    float r = _rotation;
    for (SceneObject* p = _owner ? _owner->parent() : nullptr; p; p = p->parent())
        r += p->transform()._rotation;
    return r;
}

void Transform::SetRotation(float worldDegrees) {
    SceneObject* parent = _owner ? _owner->parent() : nullptr;
    _rotation = parent ? worldDegrees - parent->transform().rotation() : worldDegrees;
}

Vec2 Transform::lossyScale() const {
    Vec2 s{_scale.x, _scale.y};
    for (SceneObject* p = _owner ? _owner->parent() : nullptr; p; p = p->parent()) {
        s.x *= p->transform()._scale.x;
        s.y *= p->transform()._scale.y;
    }
    return s;
}

}  // namespace engine
