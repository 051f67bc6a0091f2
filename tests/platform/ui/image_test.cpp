/*
 * Checks that an Image's fill amount stays between 0 and 1 whether it is set by setFillAmount or
 * read through its registered field.
 */
#include "platform/ui/image.h"

#include <cmath>

#include <gtest/gtest.h>

#include "platform/registry/registry.h"
#include "support/scene_harness.h"

namespace {

TEST(ImageTest, FillAmountIsClampedHoweverItIsSet) {
    testing_support::SceneHarness harness;
    auto& image = harness.scene().createObject("Bar").addComponent<engine::Image>();
    // NAN needs a row of its own: it compares false with everything, so a clamp made only of < and
    // > tests could let it through.
    const struct {
        float in;
        float out;
    } cases[] = {{0.5f, 0.5f}, {1.7f, 1.0f}, {-0.2f, 0.0f}, {NAN, 0.0f}, {0.0243f, 0.0243f}};
    for (const auto& c : cases) {
        image.setFillAmount(c.in);
        EXPECT_FLOAT_EQ(image.fillAmount(), c.out) << "set " << c.in;
    }
    // Scene files, animations and the console go through the field: clamped as well.
    const engine::FieldInfo* field = image.typeInfo()->findField("fillAmount");
    ASSERT_NE(field, nullptr);
    struct NoRefs : engine::FieldContext {
        void resolveObject(const std::string&, Assign) override {}
        std::shared_ptr<engine::Asset> findAsset(std::type_index, const std::string&) override { return nullptr; }
    } ctx;
    // 2.43 is over the top, so both the getter and the value written back must show 1.
    field->read(image, 2.43, ctx);
    EXPECT_FLOAT_EQ(image.fillAmount(), 1.0f);
    EXPECT_EQ(field->write(image), nlohmann::json(1.0f));
}

}  // namespace
