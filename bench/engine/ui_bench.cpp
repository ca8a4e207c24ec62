// Cost of rebuilding UI layouts: a scroll list of 25 rows of 4 cells (100 laid-out elements, like
// the garage grid) and a column of 100 labelled buttons whose heights come from their texts.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/BareRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;

namespace {

// Builds the tree both benchmarks share: a canvas root and under it a content column, which is
// returned so that callers can add rows and rebuild from there.
RectTransform* MakeContent() {
    RectTransform* root = RectTransform::CreateObject("Canvas");
    root->gameObject()->AddComponent<Canvas>();
    root->gameObject()->AddComponent<CanvasScaler>();
    RectTransform* content = RectTransform::CreateObject("Content", root->gameObject());
    // Both anchors sit on the parent's top edge and span its width, so a zero sizeDelta means full
    // width and no height until the fitter supplies one.
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    content->pivot = {0, 1};
    content->sizeDelta = {0, 0};
    auto* column = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    column->padding = {5, 5, 5, 5};
    column->spacing = 5;
    // Spare height is not shared out among the children, so the column's height follows from what
    // they ask for.
    column->childForceExpandHeight = false;
    content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    return content;
}

// Builds the whole tree before the timed loop. The 100 elements are the cells; the 25 rows that
// hold them are laid out as well.
void BM_UiLayoutRebuild_Grid100(benchmark::State& state) {
    Log::SetQuiet(true);
    engine::testing::BareRunner runner;
    runner.EmptyScene();
    RectTransform* content = MakeContent();
    for (int r = 0; r < 25; ++r) {
        RectTransform* row =
            RectTransform::CreateObject("Row" + std::to_string(r), content->gameObject());
        row->gameObject()->AddComponent<HorizontalLayoutGroup>()->spacing = 10;
        // The cells hold no text or sprite, so the row states its height itself. The requests add
        // up to 25 * 240 + 24 * 5 spacing + 10 padding = 6130.
        row->gameObject()->AddComponent<LayoutElement>()->preferredHeight = 240;
        for (int c = 0; c < 4; ++c)
            RectTransform::CreateObject("Cell", row->gameObject())
                ->gameObject()
                ->AddComponent<Image>();
    }
    // Nothing changes between passes, so each one is handed the same tree and creating objects
    // stays out of the timing.
    for (auto _ : state) LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    state.counters["height"] = content->rect().height;
}
BENCHMARK(BM_UiLayoutRebuild_Grid100)->Unit(benchmark::kMicrosecond);

// Unlike the grid, no height is given here: each button has a layout group of its own around a
// label, so sizes have to come up from the text through two levels.
void BM_UiLayoutRebuild_TextButtons100(benchmark::State& state) {
    Log::SetQuiet(true);
    engine::testing::BareRunner runner;
    runner.EmptyScene();
    RectTransform* content = MakeContent();
    for (int i = 0; i < 100; ++i) {
        RectTransform* b =
            RectTransform::CreateObject("Button" + std::to_string(i), content->gameObject());
        b->gameObject()->AddComponent<Image>();
        b->gameObject()->AddComponent<Button>();
        b->gameObject()->AddComponent<VerticalLayoutGroup>()->padding = {5, 5, 5, 5};
        RectTransform* label = RectTransform::CreateObject("Text", b->gameObject());
        auto* t = label->gameObject()->AddComponent<Text>();
        t->fontSize = 30;
        // The number makes each label's text different from the others.
        t->text = "Action number " + std::to_string(i);
    }
    for (auto _ : state) LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    state.counters["height"] = content->rect().height;
}
BENCHMARK(BM_UiLayoutRebuild_TextButtons100)->Unit(benchmark::kMicrosecond);

}  // namespace
