/*
 * Checks that a UI batch merges quads into few draw ranges without changing what lies over what.
 * Each test adds rectangles or one-glyph layouts to a fresh batch and reads back its ranges, which
 * index one shared vertex array. A range has one program and one texture, and a later quad may
 * join an earlier range when nothing drawn in between overlaps it.
 */
#include "platform/render/ui_batch.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::UiBatch;
using engine::UiProgram;
using engine::UiShape;

// Each range as its program and the x of its quads' left edges, in drawing order.
struct DrawnRange {
    UiProgram program;
    std::vector<float> lefts;
    bool operator==(const DrawnRange&) const = default;
};

std::vector<DrawnRange> drawn(const UiBatch& batch) {
    std::vector<DrawnRange> out;
    for (const engine::UiDrawRange& r : batch.ranges()) {
        DrawnRange d{r.program, {}};
        // A range's first and count are in vertices, six to a quad, so each step lands on the next
        // quad's first vertex, which carries its left edge.
        for (std::size_t v = r.first; v < r.first + r.count; v += 6) d.lefts.push_back(batch.vertices()[v].position.x);
        out.push_back(d);
    }
    return out;
}

// One glyph 10 wide from x on: at 2 it covers 2 to 12, so a box at 0 or 5 overlaps it and a box at
// 100 does not.
engine::TextLayout glyphAt(float x) {
    engine::TextLayout layout;
    layout.quads.push_back({{x, 0.0f}, {x + 10.0f, 10.0f}, {0.0f, 0.0f}, {0.1f, 0.1f}});
    return layout;
}

void addBox(UiBatch& batch, float x, UiShape shape = UiShape::Rounded, engine::UiFill fill = {}) {
    batch.addRect({x, 0.0f}, {10.0f, 10.0f}, glm::vec4(1.0f), shape, fill);
}

TEST(UiBatchTest, QuadsOfOneProgramShareARangeUnlessSomethingBetweenLiesOverThem) {
    UiBatch batch;
    addBox(batch, 0.0f);                            // a button
    batch.addText(glyphAt(2.0f), glm::vec4(1.0f));  // its label, over it
    addBox(batch, 100.0f);                          // a second button, clear of the first label
    batch.addText(glyphAt(102.0f), glm::vec4(1.0f));
    addBox(batch, 5.0f);  // a plate over the first label: must stay after it
    const std::vector<DrawnRange> expected = {
        {UiProgram::Shape, {0.0f, 100.0f}}, {UiProgram::Glyph, {2.0f, 102.0f}}, {UiProgram::Shape, {5.0f}}};
    EXPECT_EQ(drawn(batch), expected);
    EXPECT_EQ(batch.quadCount(), 5u);
}

TEST(UiBatchTest, EachKindOfQuadGetsItsProgram) {
    struct Case {
        UiShape shape;
        int fillMethod;
        bool textured;
        UiProgram program;
    };
    // Fill method 3 outranks both shape and texture: the circle and the textured square that use
    // it go to Radial. With the other methods here, the texture or the shape decides.
    for (const Case& c : {Case{UiShape::Square, 0, false, UiProgram::Shape}, Case{UiShape::Ring, 1, false, UiProgram::Shape},
                          Case{UiShape::Stars3, 0, false, UiProgram::Icon}, Case{UiShape::Padlock, 2, false, UiProgram::Icon},
                          Case{UiShape::Circle, 3, false, UiProgram::Radial}, Case{UiShape::Square, 0, true, UiProgram::Textured},
                          Case{UiShape::Square, 3, true, UiProgram::Radial}}) {
        UiBatch batch;
        engine::UiFill fill;
        fill.method = c.fillMethod;
        batch.addRect({0.0f, 0.0f}, {10.0f, 10.0f}, glm::vec4(1.0f), c.shape, fill, c.textured ? 7u : 0u);
        ASSERT_EQ(batch.ranges().size(), 1u);
        EXPECT_EQ(batch.ranges()[0].program, c.program) << static_cast<int>(c.shape) << " fill " << c.fillMethod;
        EXPECT_EQ(batch.ranges()[0].texture, c.textured ? 7u : 0u);
    }
}

TEST(UiBatchTest, TexturedQuadsOfDifferentTexturesDrawApart) {
    UiBatch batch;
    batch.addRect({0.0f, 0.0f}, {10.0f, 10.0f}, glm::vec4(1.0f), UiShape::Square, {}, 3u);
    batch.addRect({50.0f, 0.0f}, {10.0f, 10.0f}, glm::vec4(1.0f), UiShape::Square, {}, 4u);
    batch.addRect({100.0f, 0.0f}, {10.0f, 10.0f}, glm::vec4(1.0f), UiShape::Square, {}, 3u);
    // The third quad goes back into the first range, past the second quad it does not touch, so
    // that range holds 2 quads of 6 vertices, 12 in all.
    ASSERT_EQ(batch.ranges().size(), 2u);
    EXPECT_EQ(batch.ranges()[0].texture, 3u);
    EXPECT_EQ(batch.ranges()[0].count, 12u);
    EXPECT_EQ(batch.ranges()[1].texture, 4u);
}

}  // namespace
