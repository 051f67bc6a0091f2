/*
 * Feeds key and axis changes into an Input and checks what it reports: down and up edges appear at
 * the next beginFrame, while axes follow held keys at once.
 */
#include "platform/input/input.h"

#include <gtest/gtest.h>

namespace {

TEST(InputTest, KeyChangesShowForTheWholeNextFrameOnly) {
    engine::Input input;
    input.setKey("C", true);
    EXPECT_FALSE(input.getKeyDown("c"));  // not before the frame begins
    input.beginFrame();
    EXPECT_TRUE(input.getKeyDown("c"));
    EXPECT_TRUE(input.getKey("C"));
    input.setKey("c", true);  // key repeat
    input.beginFrame();
    EXPECT_FALSE(input.getKeyDown("c"));
    EXPECT_TRUE(input.getKey("c"));

    // A tap within one frame still shows as a down and an up.
    input.setKey("space", true);
    input.setKey("space", false);
    input.beginFrame();
    EXPECT_TRUE(input.getKeyDown("space"));
    EXPECT_TRUE(input.getKeyUp("space"));
    EXPECT_FALSE(input.getKey("space"));

    // c is still held from the earlier steps, so releasing everything gives it an up edge in the
    // next frame.
    input.releaseAll();
    input.beginFrame();
    EXPECT_TRUE(input.getKeyUp("c"));
    EXPECT_FALSE(input.anyKey());
}

TEST(InputTest, AxesHoldTheirValueAndFollowTheArrowKeys) {
    engine::Input input;
    input.setAxis("Mouse X", 1.5f);
    input.beginFrame();
    EXPECT_FLOAT_EQ(input.getAxis("Mouse X"), 1.5f);
    // Axis names are matched with their case, unlike key names, so this one reads as unset.
    EXPECT_FLOAT_EQ(input.getAxis("mouse x"), 0.0f);
    input.setKey("left", true);
    EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), -1.0f);
    // left gives -1 and d gives +1, which cancel out.
    input.setKey("d", true);
    EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), 0.0f);
    input.setAxis("Vertical", 0.5f);
    // The set 0.5 and the held key read as 1.0 together, not 1.5.
    input.setKey("w", true);
    EXPECT_FLOAT_EQ(input.getAxis("Vertical"), 1.0f);
}

}  // namespace
