/*
 * Exercises the field-cell helpers in three groups: deciding whether an object is a cell, counting
 * one, and turning plant counts into a percentage and a bar fill. Cells are real scene objects,
 * because counting switches them off, while the percentage functions take plain numbers.
 */
#include <gtest/gtest.h>

#include <string>

#include "fieldwork/field_cells.h"
#include "platform/scene/scene.h"
#include "support/scene_harness.h"

namespace {

namespace cells = game::fieldcells;

// The match is whole and case-sensitive, on either the name or the tag. A trailing space or a
// longer word that starts with "field" is refused.
TEST(FieldCellsTest, OnlyTheExactTextFieldAsTagOrNameMarksACell) {
    testing_support::SceneHarness harness;
    struct Case {
        const char* name;
        const char* tag;
        bool cell;
    };
    const Case cases[] = {
        {"field", "Untagged", true}, {"Cell 3", "field", true},     {"Field", "Untagged", false},
        {"Cell", "FIELD", false},    {"field ", "Untagged", false}, {"fieldindication", "Untagged", false},
    };
    for (const Case& c : cases) {
        auto& o = harness.scene().createObject(c.name);
        o.setTag(c.tag);
        EXPECT_EQ(cells::isFieldCell(o), c.cell) << "name '" << c.name << "' tag '" << c.tag << "'";
    }
}

TEST(FieldCellsTest, CountingSwitchesTheCellOffAndMultipliesByTheCurrentFactor) {
    testing_support::SceneHarness harness;
    auto& cell = harness.scene().createObject("field");
    int counter = 36;
    // The counter goes up before the multiplication: 36 becomes 37, and 37 * 2.43 = 89.91.
    EXPECT_NEAR(cells::countCell(cell, counter, 2.43f), 89.91f, 1e-4f);
    EXPECT_EQ(counter, 37);
    EXPECT_FALSE(cell.activeSelf());
    EXPECT_FALSE(cells::completesField(2.43f * 37, false));
    EXPECT_NEAR(cells::countCell(cell, counter, 2.43f), 92.34f, 1e-4f);
    // The threshold lies between 89.91 and 92.34, and a true second argument suppresses a repeated
    // completion.
    EXPECT_TRUE(cells::completesField(2.43f * 38, false));
    EXPECT_FALSE(cells::completesField(2.43f * 38, true)) << "only once";
    EXPECT_FLOAT_EQ(cells::countCell(cell, counter, 10.0f), 390.0f) << "the factor is read at each count";
}

// Each plant adds 0.085, so 58 plants give 4.93 and 59 give 5.015.
TEST(FieldCellsTest, CropPercentageCrossesFiveAtTheFiftyNinthPlant) {
    EXPECT_LT(cells::cropPercentage(58), 5.0f);
    EXPECT_GE(cells::cropPercentage(59), 5.0f);
    EXPECT_NEAR(cells::cropPercentage(59), 5.015f, 1e-5f);
    EXPECT_NEAR(cells::cropBarFill(cells::cropPercentage(1)), 0.00085f + 0.1f, 1e-7f);
}

}  // namespace
