/*
 * Flattens a branch into a list of its enabled layout groups and fitters, then runs each layout
 * step as a pass over that list. Because parents sit before their children in it, walking it
 * backwards measures children first and walking it forwards places parents first. Children are
 * gathered once, before either axis is handled.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

struct Node {
    LayoutGroup* group;
    ContentSizeFitter* fitter;
};

// Parents before children; only shown objects with a group or a fitter.
void Collect(SceneObject& o, std::vector<Node>& out) {
    // An inactive or dying object ends the walk here, so its whole subtree is left out.
    if (!o.activeSelf() || o.destroyPending()) return;
    if (RectTransform* rect = RectTransform::Of(&o)) {
        const RectTransform::Parts& parts = rect->parts();
        LayoutGroup* group = parts.group && parts.group->enabled() ? parts.group : nullptr;
        ContentSizeFitter* fitter =
            parts.fitter && parts.fitter->enabled() ? parts.fitter : nullptr;
        if (group || fitter) out.push_back({group, fitter});
    }
    for (auto& child : o.children()) Collect(*child, out);
}

}  // namespace

void LayoutRebuilder::RebuildBranch(SceneObject* root) {
    if (!root || !root->activeInHierarchy()) return;
    std::vector<Node> nodes;
    Collect(*root, nodes);
    if (nodes.empty()) return;
    for (Node& n : nodes)
        if (n.group) n.group->GatherChildren();
    for (int axis = 0; axis < 2; ++axis) {
        for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
            if (it->group) it->group->CalculateLayoutInput(axis);
        for (Node& n : nodes) {
            // The fitter goes first, so a group on the same object places its children after the
            // fitter has run.
            if (n.fitter) n.fitter->SetLayout(axis);
            if (n.group) n.group->SetLayout(axis);
        }
    }
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
    if (rect) RebuildBranch(rect->gameObject());
}

}  // namespace engine
