/*
 * Checks FieldPlaneInstantiate, which copies a template plane into the scene once for each count
 * and places the copies by multiplying the tool's own z. Each case builds a template and a tool,
 * then compares the number of scene roots before and after the call. The tool's counter is checked
 * too, since it keeps the last z that was computed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "fieldwork/instantiateplane.h"
#include "platform/registry/registry.h"
#include "platform/scene/scene.h"
#include "register_game.h"
#include "support/scene_harness.h"

namespace {

class InstantiatePlaneTest : public testing::Test {
protected:
    InstantiatePlaneTest() : harness(game::registerGameComponents) {}

    // The template and the tool become scene roots themselves, so a test must take its starting
    // count after this call.
    game::instantiateplane& addTool(const glm::vec3& position, int copies) {
        auto& plane = harness.scene().createObject("Plane");
        auto& tool = harness.scene().createObject("Tool");
        tool.transform().setPosition(position);
        auto& c = static_cast<game::instantiateplane&>(tool.addComponent(harness.host().registry().create("instantiateplane")));
        c.PlaneOfField = &plane;
        c.loopcounter = copies;
        return c;
    }
    testing_support::SceneHarness harness;
};

TEST_F(InstantiatePlaneTest, CopiesStandAtMinusIRowsOfTheToolsZ) {
    auto& tool = addTool({3.0f, 1.0f, 4.0f}, 3);
    const std::size_t before = harness.scene().roots().size();
    tool.FieldPlaneInstantiate();
    const auto& roots = harness.scene().roots();
    ASSERT_EQ(roots.size(), before + 3);
    for (int i = 1; i <= 3; ++i) {
        // Copies are appended in the order they are made, so copy i is found at before + i - 1.
        const auto& copy = *roots[before + static_cast<std::size_t>(i) - 1];
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(copy.transform().position().x, 3.0f);
        EXPECT_FLOAT_EQ(copy.transform().position().y, 1.0f);
        // With a z of 4 the copies stand at -4, -8 and -12, not at steps away from the tool.
        EXPECT_FLOAT_EQ(copy.transform().position().z, -4.0f * static_cast<float>(i));
        // A quaternion and its negative are the same rotation, hence the absolute value.
        EXPECT_NEAR(std::abs(copy.transform().rotation().w), 1.0f, 1e-6f) << "no rotation";
    }
    EXPECT_FLOAT_EQ(tool.counter, -12.0f);
}

TEST_F(InstantiatePlaneTest, NoCountOrNoTemplateCreatesNothing) {
    for (int copies : {0, -2}) {
        auto& tool = addTool({0.0f, 0.0f, 2.0f}, copies);
        // A non-zero start shows that the counter is reset even when the loop never runs.
        tool.counter = 7.0f;
        const std::size_t before = harness.scene().roots().size();
        tool.FieldPlaneInstantiate();
        EXPECT_EQ(harness.scene().roots().size(), before) << copies;
        EXPECT_FLOAT_EQ(tool.counter, 0.0f);
    }
    auto& tool = addTool({0.0f, 0.0f, 2.0f}, 2);
    tool.PlaneOfField = nullptr;
    const std::size_t before = harness.scene().roots().size();
    tool.FieldPlaneInstantiate();
    EXPECT_EQ(harness.scene().roots().size(), before);
}

}  // namespace
