/*
 * Runs the click listeners, for a pointer click or a direct call alike, if the button is active
 * and interactable, and describes the button in the JSON dump.
 */
#include "engine/ui/Button.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

void Button::OnPointerClick() {
    Press();
}

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

namespace {
// Searches depth first: a child's own text comes before its descendants', and an inactive child
// hides its whole branch.
const Text* FirstTextBelow(const SceneObject& o) {
    for (auto& child : o.children()) {
        if (!child->activeSelf()) continue;
        if (auto* t = child->GetComponent<Text>(); t && t->enabled()) return t;
        if (const Text* t = FirstTextBelow(*child)) return t;
    }
    return nullptr;
}
}  // namespace

void Button::AddToDump(nlohmann::json& dump, const std::string& path) const {
    const Text* label = FirstTextBelow(*gameObject());
    nlohmann::json& entry = dump["buttons"][path];
    // This assignment replaces the whole entry, so the centre has to be added after it.
    entry = {{"label", label ? label->text : std::string()}, {"interactable", IsInteractable()}};
    // Where a pointer would press it, in screen pixels (a driver outside the game taps there).
    if (const auto* rect = gameObject()->GetComponent<RectTransform>()) {
        const Vec2 centre = rect->screenCenter();
        entry["screenCentre"] = {std::lround(centre.x), std::lround(centre.y)};
    }
}

}  // namespace engine
