#pragma once
// Prefab readers of the UI components, by type name: RectTransform (the object's "rect" block),
// Canvas, CanvasScaler, CanvasGroup, Image, Text, Button, Toggle, ToggleGroup, ScrollRect,
// Scrollbar, InputField, HorizontalLayoutGroup, VerticalLayoutGroup, LayoutElement,
// ContentSizeFitter, Mask and Shadow. Fields carry the component's member names; enumerations are
// written as their names ("sliced", "MiddleCenter", "BottomToTop"); an Image's type is "imageType"
// ("type" names the component). References to other objects
// ("targetGraphic", "content", "group", ...) are paths from the prefab's root ("" is the root) and
// are resolved once the whole copy exists.

#include <string>
#include <vector>

#include "engine/prefab/ComponentRegistry.h"

namespace engine {

class UiComponents {
  public:
    using Registrar = void (*)(const std::string& type, ComponentReader reader,
                               std::vector<FieldRule> fields);

    // Registers every reader through `put` (the engine's built-in table fills itself this way).
    static void RegisterAll(Registrar put = &ComponentRegistry::Register);
};

}  // namespace engine
