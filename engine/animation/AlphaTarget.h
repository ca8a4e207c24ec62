#pragma once
// Something drawn whose opacity an animation's alpha track sets: sprite renderers and UI graphics.
// Components that implement it receive the alpha track aimed at their object.

namespace engine {

class AlphaTarget {
  public:
    virtual ~AlphaTarget() = default;
    virtual float GetAlpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
};

}  // namespace engine
