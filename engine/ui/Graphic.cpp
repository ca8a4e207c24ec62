/*
 * Holds what drawn UI elements share: their final colour, whether they need drawing, and whether
 * the pointer hits them. The colour is the element's own, times a tint that fades over time, with
 * its alpha reduced by the canvas groups above. Drawing and hit testing both respect the mask's
 * clip rectangle.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    return RectTransform::Of(gameObject());
}

Canvas* Graphic::canvas() const {
    RectTransform* r = rectTransform();
    return r ? r->canvas() : nullptr;
}

void Graphic::CrossFadeColor(Color target, float duration) {
    if (duration <= 0) {
        // No time to fade over, so the tint jumps to the target and any running fade is dropped.
        _tint = _fadeTo = target;
        _fadeDuration = 0;
        return;
    }
    // Starts from the tint as it is now, so a fade begun in the middle of another does not jump.
    _fadeFrom = _tint;
    _fadeTo = target;
    _fadeTime = 0;
    _fadeDuration = duration;
}

void Graphic::TickFade(float deltaSeconds) {
    if (_fadeDuration <= 0) return;
    _fadeTime += deltaSeconds;
    // For a fade of 0.5 seconds, 0.2 seconds in gives t = 0.4, so an alpha going from 1 to 0
    // stands at 0.6.
    const float t = Clamp01(_fadeTime / _fadeDuration);
    _tint = {LerpF(_fadeFrom.r, _fadeTo.r, t), LerpF(_fadeFrom.g, _fadeTo.g, t),
             LerpF(_fadeFrom.b, _fadeTo.b, t), LerpF(_fadeFrom.a, _fadeTo.a, t)};
    if (t >= 1) _fadeDuration = 0;
}

Color Graphic::drawColor() const {
    Color c = color * _tint;
    c.a *= CanvasGroup::AlphaFor(gameObject());
    return c;
}

bool Graphic::IsDrawn() const {
    if (!isActiveAndEnabled()) return false;
    RectTransform* r = rectTransform();
    if (!r) return false;
    Rect sr = r->screenRect();
    if (sr.width <= 0 || sr.height <= 0) return false;
    Rect clip;
    if (Mask::ClipFor(gameObject(), clip)) {
        // The comparisons are strict, so rectangles that only share an edge count as not
        // overlapping.
        const bool overlaps = sr.x < clip.x + clip.width && clip.x < sr.x + sr.width &&
                              sr.y < clip.y + clip.height && clip.y < sr.y + sr.height;
        if (!overlaps) return false;
    }
    return true;
}

bool Graphic::Raycast(Vec2 screen) const {
    if (!raycastTarget || !isActiveAndEnabled()) return false;
    RectTransform* r = rectTransform();
    if (!r || !r->ContainsScreenPoint(screen)) return false;
    Rect clip;
    if (Mask::ClipFor(gameObject(), clip) && !clip.Contains(screen)) return false;
    // Alpha plays no part here: a fully faded graphic still takes the pointer unless a group lets
    // it through.
    return CanvasGroup::BlocksRaycastsFor(gameObject());
}

}  // namespace engine
