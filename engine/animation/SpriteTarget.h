#pragma once
// Something drawn whose picture an animation's sprite track swaps: sprite renderers and UI images.

#include <memory>

namespace engine {

class Sprite;

class SpriteTarget {
  public:
    virtual ~SpriteTarget() = default;
    virtual const std::shared_ptr<Sprite>& GetSprite() const = 0;
    virtual void SetSprite(std::shared_ptr<Sprite> sprite) = 0;
};

}  // namespace engine
