/*
 * Works out how many screen pixels one canvas unit takes and writes that into the canvas on the
 * same object. It is applied on enabling and again at each refresh of the event system, which is
 * how a changed screen size reaches the canvas.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

float CanvasScaler::FactorFor(Vec2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    // Guards the divisions and the logarithms below against zero and negative sizes.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0)
        return 1;
    const float rx = screen.x / referenceResolution.x, ry = screen.y / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            return std::min(rx, ry);
        case ScreenMatchMode::Shrink:
            return std::max(rx, ry);
        case ScreenMatchMode::MatchWidthOrHeight: {
            // Blended in log space, so halfway between two ratios is their geometric mean.
            const float t = Clamp01(matchWidthOrHeight);
            // With ratios 2 and 0.5 and t = 0.5, the logs 1 and -1 blend to 0, giving a factor of
            // 1; a plain average would give 1.25.
            return std::exp2(LerpF(std::log2(rx), std::log2(ry), t));
        }
    }
    return 1;
}

void CanvasScaler::Apply() {
    auto* canvas = gameObject()->GetComponent<Canvas>();
    if (!canvas) return;
    Runtime& rt = Runtime::Current();
    canvas->SetScaleFactor(
        FactorFor({static_cast<float>(rt.screenWidth()), static_cast<float>(rt.screenHeight())}));
}

void CanvasScaler::OnEnable() {
    Apply();
}

}  // namespace engine
