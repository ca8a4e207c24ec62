#pragma once
// A bare runner (540 x 960 screen) with one overlay canvas scaled from 1080 x 1920, so one canvas
// unit is half a screen pixel and the canvas centre is screen (270, 480).

#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/testing/BareRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::testing {

struct UiTest : ::testing::Test {
    BareRunner runner;
    RectTransform* root = nullptr;
    Canvas* canvas = nullptr;

    void SetUp() override {
        runner.EmptyScene();
        root = RectTransform::CreateObject("Canvas");
        canvas = root->gameObject()->AddComponent<Canvas>();
        root->gameObject()->AddComponent<CanvasScaler>()->referenceResolution = {1080, 1920};
    }

    // A fixed-size rectangle centred on its parent's centre plus `pos` (canvas units, y up).
    static RectTransform* Box(const std::string& name, RectTransform* parent, Vec2 pos, Vec2 size) {
        RectTransform* r = RectTransform::CreateObject(name, parent->gameObject());
        r->anchoredPosition = pos;
        r->sizeDelta = size;
        return r;
    }

    // A button with an image and a label, counting its clicks.
    static Button* MakeButton(const std::string& name, RectTransform* parent, Vec2 pos, Vec2 size,
                              int* clicks, const std::string& label = "OK") {
        RectTransform* r = Box(name, parent, pos, size);
        r->gameObject()->AddComponent<Image>();
        auto* b = r->gameObject()->AddComponent<Button>();
        if (clicks) b->onClick.AddListener([clicks] { ++*clicks; });
        RectTransform* t = RectTransform::CreateObject("Text", r->gameObject());
        t->anchorMin = {0, 0};
        t->anchorMax = {1, 1};
        t->sizeDelta = {0, 0};
        t->gameObject()->AddComponent<Text>()->text = label;
        return b;
    }

    // Canvas point (centre 0, y up) -> screen pixel.
    static Vec2 Screen(Vec2 canvasPoint) {
        return {270 + canvasPoint.x / 2, 480 - canvasPoint.y / 2};
    }
};

}  // namespace engine::testing
