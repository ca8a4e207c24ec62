#pragma once
// Rebuilds layouts: every layout group and size fitter in a branch, measured bottom-up and placed
// top-down, widths before heights (a text's height depends on its width).

namespace engine {

class RectTransform;
class SceneObject;

class LayoutRebuilder {
  public:
    // Rebuilds the branch under `rect` now, so positions read right after are final.
    static void ForceRebuildLayoutImmediate(RectTransform* rect);
    static void RebuildBranch(SceneObject* root);
};

}  // namespace engine
