#include "engine/core/Input.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// The other mouse buttons keep their own edges beside the primary pointer.
TEST(InputState, OtherMouseButtonsHaveTheirOwnEdges) {
    InputState input;
    input.FeedMouseButton({10, 20}, MouseButton::Right, true);
    input.FeedMouseButton({10, 20}, MouseButton::Right, false);  // same frame: up comes next frame
    input.BeginFrame();
    EXPECT_TRUE(input.ButtonDown(MouseButton::Right));
    EXPECT_TRUE(input.Button(MouseButton::Right));
    EXPECT_FALSE(input.ButtonUp(MouseButton::Right));
    EXPECT_FALSE(input.pointerDown());
    EXPECT_FALSE(input.ButtonDown(MouseButton::Middle));
    EXPECT_EQ(input.pointerPosition(), (Vec2{10, 20}));
    input.BeginFrame();
    EXPECT_FALSE(input.ButtonDown(MouseButton::Right));
    EXPECT_FALSE(input.Button(MouseButton::Right));
    EXPECT_TRUE(input.ButtonUp(MouseButton::Right));
    input.BeginFrame();
    EXPECT_FALSE(input.ButtonUp(MouseButton::Right));

    // The left button is the pointer, read either way.
    input.FeedMouseButton({5, 6}, MouseButton::Left, true);
    input.BeginFrame();
    EXPECT_TRUE(input.pointerDown());
    EXPECT_TRUE(input.ButtonDown(MouseButton::Left));
    EXPECT_FALSE(input.ButtonDown(MouseButton::Right));
    input.FeedPointer({5, 6}, false);
    input.BeginFrame();
    EXPECT_TRUE(input.ButtonUp(MouseButton::Left));
}

}  // namespace
}  // namespace engine
