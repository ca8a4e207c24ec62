#pragma once
// Position, rotation (degrees counter-clockwise about the screen normal) and scale of a scene
// object, relative to its parent.

#include "engine/core/Math.h"

namespace engine {

class SceneObject;

class Transform {
  public:
    explicit Transform(SceneObject* owner) : _owner(owner) {}

    Vec3 localPosition() const { return _position; }
    void SetLocalPosition(Vec3 p) { _position = p; }
    float localRotation() const { return _rotation; }
    void SetLocalRotation(float degrees) { _rotation = degrees; }
    Vec3 localScale() const { return _scale; }
    void SetLocalScale(Vec3 s) { _scale = s; }

    // World-space values walk the parent chain.
    Matrix2D LocalMatrix() const;
    Matrix2D WorldMatrix() const;
    Vec3 position() const;
    void SetPosition(Vec3 worldPosition);
    float rotation() const;
    void SetRotation(float worldDegrees);
    Vec2 lossyScale() const;
    Vec2 TransformPoint(Vec2 local) const { return WorldMatrix().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return WorldMatrix().Inverse().Apply(world); }

    SceneObject* owner() const { return _owner; }

  private:
    SceneObject* _owner;
    Vec3 _position{0, 0, 0};
    float _rotation = 0;
    Vec3 _scale{1, 1, 1};
};

}  // namespace engine
