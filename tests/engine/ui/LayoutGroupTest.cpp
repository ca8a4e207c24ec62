// Layout groups: where children go and how big they get, for the sizing and alignment options,
// with size fitters and texts whose height depends on the width they are given.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using engine::testing::UiTest;

namespace {

// Left, top, width, height in canvas units from the parent's top-left corner (y down).
Rect InParent(const RectTransform* r) {
    // Screen rectangles are in pixels, and the fixture's canvas shows two units per pixel, so the
    // differences are doubled to get canvas units.
    const Rect s = r->screenRect(), p = r->parentRectTransform()->screenRect();
    return {(s.x - p.x) * 2, (s.y - p.y) * 2, s.width * 2, s.height * 2};
}

// The small tolerance absorbs float rounding from the halving, doubling and sharing out of
// lengths.
void ExpectRect(Rect actual, Rect expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
    EXPECT_NEAR(actual.width, expected.width, 1e-3);
    EXPECT_NEAR(actual.height, expected.height, 1e-3);
}

// Content builds a padded group with equal children, a test then changes the options it is about,
// and Rebuild or a frame applies them. The expected rectangles rest on the padding of 5, the
// spacing of 5 and the child size of 100 x 50 set here.
struct LayoutGroupTest : UiTest {
    RectTransform* content = nullptr;
    std::vector<RectTransform*> children;

    template <typename Group>
    Group* Content(Vec2 size, int count) {
        content = Box("Content", root, {0, 0}, size);
        auto* g = content->gameObject()->AddComponent<Group>();
        g->padding = {5, 5, 5, 5};
        g->spacing = 5;
        // Drops the pointers of an earlier call, so that indices always refer to the newest
        // content.
        children.clear();
        for (int i = 0; i < count; ++i)
            children.push_back(Box("Item" + std::to_string(i), content, {0, 0}, {100, 50}));
        return g;
    }
    // Lays out at once, without running a frame.
    void Rebuild() { LayoutRebuilder::ForceRebuildLayoutImmediate(content); }
};

TEST_F(LayoutGroupTest, ColumnStretchesChildrenToFillByDefault) {
    Content<VerticalLayoutGroup>({400, 500}, 3);
    Rebuild();
    // 500 - 2 * 5 padding - 2 * 5 spacing shared by three.
    ExpectRect(InParent(children[0]), {5, 5, 390, 160});
    // Each top is the previous top plus height and spacing: 5 + 160 + 5 = 170, then 170 + 160 + 5
    // = 335. The width is 400 less the padding on both sides.
    ExpectRect(InParent(children[1]), {5, 170, 390, 160});
    ExpectRect(InParent(children[2]), {5, 335, 390, 160});
}

TEST_F(LayoutGroupTest, ColumnUsesPreferredSizesWithoutExpansion) {
    auto* g = Content<VerticalLayoutGroup>({400, 500}, 3);
    // With expansion on, the children would share the spare room and the preferred sizes below
    // would not show.
    g->childForceExpandWidth = g->childForceExpandHeight = false;
    const float heights[] = {50, 60, 70};
    for (int i = 0; i < 3; ++i) {
        auto* e = children[i]->gameObject()->AddComponent<LayoutElement>();
        e->preferredHeight = heights[i];
        e->preferredWidth = 100;
    }
    Rebuild();
    // The tops add up from the preferred heights: 5, then 5 + 50 + 5 = 60, then 60 + 60 + 5 = 125.
    // The width stays at the preferred 100 instead of the 390 available.
    ExpectRect(InParent(children[0]), {5, 5, 100, 50});
    ExpectRect(InParent(children[1]), {5, 60, 100, 60});
    ExpectRect(InParent(children[2]), {5, 125, 100, 70});
}

TEST_F(LayoutGroupTest, UncontrolledChildrenKeepTheirSizeAndAreAlignedAsABlock) {
    auto* g = Content<VerticalLayoutGroup>({400, 500}, 3);
    // Without control the group only places the children; they keep the 100 x 50 they were made
    // with.
    g->childControlWidth = g->childControlHeight = false;
    g->childForceExpandWidth = g->childForceExpandHeight = false;
    g->childAlignment = TextAnchor::MiddleCenter;
    Rebuild();
    // The block is 50 * 3 + 2 * 5 = 160 tall, centred in 500.
    ExpectRect(InParent(children[0]), {150, 170, 100, 50});
    // The block starts at (500 - 160) / 2 = 170 and each child follows 55 further down; x is (400
    // - 100) / 2 = 150.
    ExpectRect(InParent(children[1]), {150, 225, 100, 50});
    ExpectRect(InParent(children[2]), {150, 280, 100, 50});
    g->childAlignment = TextAnchor::LowerRight;
    Rebuild();
    // The last child ends at the padding: 400 - 5 - 100 = 295 across and 500 - 5 - 50 = 445 down.
    ExpectRect(InParent(children[2]), {295, 445, 100, 50});
}

TEST_F(LayoutGroupTest, RowSharesWidthAndSkipsHiddenAndIgnoredChildren) {
    Content<HorizontalLayoutGroup>({400, 100}, 4);
    children[1]->gameObject()->SetActive(false);
    children[3]->gameObject()->AddComponent<LayoutElement>()->ignoreLayout = true;
    Rebuild();
    // Only two children take part, with one gap between them: (400 - 10 - 5) / 2 = 192.5 each. The
    // second starts at 5 + 192.5 + 5 = 202.5.
    ExpectRect(InParent(children[0]), {5, 5, 192.5f, 90});
    ExpectRect(InParent(children[2]), {202.5f, 5, 192.5f, 90});
    // The ignored child keeps its own place: centred, 100 x 50.
    ExpectRect(InParent(children[3]), {150, 25, 100, 50});
}

TEST_F(LayoutGroupTest, FitterGrowsTheContentWithItsRows) {
    // The starting height of 10 is far too small for the rows, so the fitter has to grow it to
    // 320.
    auto* g = Content<VerticalLayoutGroup>({400, 10}, 3);
    g->childForceExpandHeight = false;
    for (RectTransform* c : children)
        c->gameObject()->AddComponent<LayoutElement>()->preferredHeight = 100;
    content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    Rebuild();
    EXPECT_NEAR(content->rect().height, 5 + 100 * 3 + 5 * 2 + 5, 1e-3);
    // Measured from the top of the grown content: 5 + 2 * (100 + 5) = 215.
    ExpectRect(InParent(children[2]), {5, 215, 390, 100});
}

TEST_F(LayoutGroupTest, TextHeightFollowsTheWidthTheLayoutGives) {
    auto* g = Content<VerticalLayoutGroup>({60, 500}, 1);
    // Otherwise the text would be stretched to the full column and its height would say nothing
    // about wrapping.
    g->childForceExpandHeight = false;
    auto* t = children[0]->gameObject()->AddComponent<Text>();
    t->fontSize = 10;  // 5.5 units a character, lines 12 apart
    t->text = "hello world";
    Rebuild();
    // 50 units wide: "hello world" (60.5) wraps to two lines.
    ExpectRect(InParent(children[0]), {5, 5, 50, 24});
}

// The layout keeps what it looked up on each object until that object's components change.
TEST_F(LayoutGroupTest, ComponentsAddedOrRemovedAfterALayoutCountInTheNext) {
    auto* g = Content<VerticalLayoutGroup>({400, 500}, 1);
    g->childForceExpandHeight = false;
    auto* first = children[0]->gameObject()->AddComponent<LayoutElement>();
    first->preferredHeight = 100;
    Rebuild();
    EXPECT_NEAR(InParent(children[0]).height, 100, 1e-3);
    // Removed, and another put in its place: the list is as long as before.
    Destroy(first);
    runner.Step();
    children[0]->gameObject()->AddComponent<LayoutElement>()->preferredHeight = 70;
    Rebuild();
    EXPECT_NEAR(InParent(children[0]).height, 70, 1e-3);
    // An object that got its RectTransform after another component is still laid out.
    SceneObject* late = SceneObject::Create("Late", content->gameObject());
    late->AddComponent<LayoutElement>()->preferredHeight = 30;
    RectTransform* lateRect = late->AddComponent<RectTransform>();
    Rebuild();
    ExpectRect(InParent(lateRect), {5, 80, 390, 30});
}

TEST_F(LayoutGroupTest, RefreshRebuildsLayoutsEveryFrame) {
    Content<VerticalLayoutGroup>({400, 500}, 2);
    // No Rebuild here: the frame itself has to lay out the column. Two children get (500 - 10 - 5)
    // / 2 = 242.5 each.
    runner.Step();
    ExpectRect(InParent(children[1]), {5, 252.5f, 390, 242.5f});
    Box("Late", content, {0, 0}, {10, 10});
    runner.Step();
    // The late box is not in children but takes a share of the column, so the second child shrinks
    // from 242.5 to 160.
    EXPECT_NEAR(InParent(children[1]).height, (500 - 10 - 10) / 3.0f, 1e-3);
}

}  // namespace
