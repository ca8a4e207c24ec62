/*
 * Checks that a sprite's world corners follow its pivot, the object's scale and position, and the
 * flip flags.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/resources/Sprite.h"
#include "engine/testing/BareRunner.h"
#include "engine/world/SpriteRenderer.h"

namespace engine {
namespace {

// Corners come in the order of the image's bottom-left, bottom-right, top-right, top-left.
TEST(SpriteRenderer, CornersFollowPivotScaleAndFlips) {
    testing::BareRunner runner;
    runner.EmptyScene();
    auto sprite = std::make_shared<Sprite>(std::make_shared<Texture>(200, 100));
    // With the pivot at the corner, a flip mirrors the sprite across the object's position: x runs
    // from 1 to 5 normally and from 1 to -3 when flipped.
    sprite->pivot = {0, 0};
    SceneObject* o = SceneObject::Create("S");
    o->transform().SetLocalPosition({1, 1, 0});
    o->transform().SetLocalScale({2, 1, 1});
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = sprite;
    struct Case {
        bool flipX, flipY;
        Vec2 bottomLeft, topRight;
    } cases[] = {{false, false, {1, 1}, {5, 2}},
                 {true, false, {1, 1}, {-3, 2}},
                 {false, true, {1, 1}, {5, 0}}};
    for (auto& c : cases) {
        r->flipX = c.flipX;
        r->flipY = c.flipY;
        Vec2 q[4];
        r->WorldCorners(q);
        EXPECT_EQ(q[0], c.bottomLeft) << c.flipX << c.flipY;
        EXPECT_EQ(q[2], c.topRight) << c.flipX << c.flipY;
    }
    // The last case leaves flipY on, yet the size stays positive: 2 x 1 units scaled by (2, 1).
    EXPECT_EQ(r->worldSize(), Vec2(4, 1));
}

}  // namespace
}  // namespace engine
