#pragma once
// Something the UI draws inside its RectTransform: a colour, whether the pointer can hit it, and a
// tint that buttons fade between their states. Image and Text are graphics.

#include "engine/animation/AlphaTarget.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform;
class Canvas;

class Graphic : public Component, public AlphaTarget {
  public:
    Color color = Color::White();
    // Hit by the pointer (and so blocking what lies below) where it is drawn.
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    Canvas* canvas() const;

    // Alpha of `color`; animations fade UI through these.
    float GetAlpha() const override { return color.a; }
    void SetAlpha(float alpha) override { color.a = alpha; }

    // The tint a Selectable fades towards its state colour over `duration` seconds (0: at once).
    void CrossFadeColor(Color target, float duration);
    Color tint() const { return _tint; }
    // Advances a running fade (called by the UI once per frame).
    void TickFade(float deltaSeconds);

    // What is drawn: colour x tint, alpha multiplied by every CanvasGroup above.
    Color drawColor() const;
    // Shown: enabled, active, not fully clipped away by a Mask and with some size.
    bool IsDrawn() const;
    // Could the pointer hit this graphic at `screen`? Checks the rectangle, masks and CanvasGroups.
    bool Raycast(Vec2 screen) const;

  private:
    Color _tint = Color::White();
    Color _fadeFrom = Color::White(), _fadeTo = Color::White();
    float _fadeTime = 0, _fadeDuration = 0;
};

}  // namespace engine
