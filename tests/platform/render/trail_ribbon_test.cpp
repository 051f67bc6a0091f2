#include "platform/render/trail_ribbon.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace {

using Point = engine::TrailRenderer::Point;

// A trail laid along +x at one metre a second, seen from high above.
std::deque<Point> line(int count) {
    std::deque<Point> points;
    for (int i = 0; i < count; ++i) points.push_back({{static_cast<float>(i), 0, 0}, static_cast<double>(i)});
    return points;
}

TEST(TrailRibbonTest, NarrowsAndFadesFromTheHeadToTheOldestPoint) {
    engine::RibbonStyle style;
    style.lifetime = 4.0f;
    style.startWidth = 2.0f;
    style.endWidth = 0.0f;
    style.startColor = {1, 0, 0, 1};
    style.endColor = {0, 0, 1, 0};
    std::vector<engine::RibbonVertex> out;
    // Points at x 0..4 laid at t 0..4; now is 4, the head is the object at x 4.5.
    engine::buildRibbon(line(5), {4.5f, 0, 0}, 4.0, style, {0, 100, 0}, out);
    // Head, then points 4, 3, 2, 1, 0 (age 4 of 4 still in); two vertices each.
    ASSERT_EQ(out.size(), 12u);
    EXPECT_NEAR(glm::distance(out[0].position, out[1].position), 2.0f, 1e-4f);    // head: full width
    EXPECT_NEAR(glm::distance(out[6].position, out[7].position), 1.0f, 1e-4f);    // x 2, age 2 of 4
    EXPECT_NEAR(glm::distance(out[10].position, out[11].position), 0.0f, 1e-4f);  // oldest
    EXPECT_NEAR(out[6].color.x, 0.5f, 1e-4f);
    EXPECT_NEAR(out[6].color.w, 0.5f, 1e-4f);
    // Seen from above, the ribbon lies flat across the direction of travel.
    EXPECT_NEAR(std::abs(out[0].position.z - out[1].position.z), 2.0f, 1e-4f);
}

TEST(TrailRibbonTest, DropsExpiredPointsAndNeedsTwoPoints) {
    engine::RibbonStyle style;
    style.lifetime = 1.5f;
    std::vector<engine::RibbonVertex> out;
    engine::buildRibbon(line(10), {9, 0, 0}, 9.0, style, {0, 10, 0}, out);
    EXPECT_EQ(out.size(), 2u * 2u);  // the head sits on point 9; point 8 is 1 s old; 7 is too old
    out.clear();
    engine::buildRibbon({}, {0, 0, 0}, 0.0, style, {0, 10, 0}, out);
    EXPECT_TRUE(out.empty());
    engine::buildRibbon(line(1), {0, 0, 0}, 0.0, style, {0, 10, 0}, out);
    EXPECT_TRUE(out.empty());
}

// A worked-soil track: 4 m wide with 0.5 m soft edges and two furrows, laid along +x and seen from above.
engine::RibbonStyle softTrack() {
    engine::RibbonStyle style;
    style.lifetime = 100.0f;
    style.startWidth = style.endWidth = 4.0f;
    style.startColor = style.endColor = {0.4f, 0.3f, 0.2f, 1.0f};
    style.flat = true;
    style.edgeSoftness = 0.5f;
    style.furrows = 2;
    style.furrowShade = 0.5f;
    return style;
}

TEST(TrailRibbonTest, SoftEdgesFadeOutAcrossTheEdgeAndFurrowsRunAlongTheCore) {
    std::vector<engine::RibbonVertex> out;
    engine::buildRibbon(line(5), {4, 0, 0}, 4.0, softTrack(), {0, 100, 0}, out);
    // Both ends fade out: nothing of the ribbon shows at its first and last point.
    for (const auto& v : out) {
        const bool atAnEnd = std::abs(v.position.x) < 1e-4f || std::abs(v.position.x - 4.0f) < 1e-4f;
        if (atAnEnd) {
            EXPECT_NEAR(v.color.w, 0.0f, 1e-5f);
        }
    }
    // Columns across the track: rim, core edge, furrow, ridge, furrow, core edge, rim. Their z in the
    // middle, with alpha and brightness, read from the strip's vertices (one band after another).
    std::vector<std::pair<float, glm::vec4>> columnsMidway;
    for (const auto& v : out) {
        if (std::abs(v.position.x - 2.0f) > 1e-4f) continue;
        const bool seen = std::any_of(columnsMidway.begin(), columnsMidway.end(),
                                      [&](const auto& c) { return std::abs(c.first - v.position.z) < 1e-4f; });
        if (!seen) columnsMidway.emplace_back(v.position.z, v.color);
    }
    std::sort(columnsMidway.begin(), columnsMidway.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    ASSERT_EQ(columnsMidway.size(), 7u);
    const float z[] = {-2.0f, -1.5f, -0.75f, 0.0f, 0.75f, 1.5f, 2.0f};
    const float alpha[] = {0, 1, 1, 1, 1, 1, 0};
    const float red[] = {0.4f, 0.4f, 0.2f, 0.4f, 0.2f, 0.4f, 0.4f};
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_NEAR(std::abs(columnsMidway[i].first), std::abs(z[i]), 1e-4f) << "column " << i;
        EXPECT_NEAR(columnsMidway[i].second.w, alpha[i], 1e-4f) << "column " << i;
        EXPECT_NEAR(columnsMidway[i].second.x, red[i], 1e-4f) << "column " << i;
    }
    // Narrower than its two soft edges, the core shrinks to nothing rather than turning inside out.
    engine::RibbonStyle thin = softTrack();
    thin.startWidth = thin.endWidth = 0.6f;
    out.clear();
    engine::buildRibbon(line(5), {4, 0, 0}, 4.0, thin, {0, 100, 0}, out);
    for (const auto& v : out) EXPECT_LE(std::abs(v.position.z), 0.3f + 1e-4f);
}

TEST(TrailRibbonTest, AStraightRunOfTwoPointsFadesOnlyAtItsEnds) {
    // A 10 m lane kept as its two ends: the middle is solid, the ends fade over the soft edge's width.
    std::deque<Point> points{{{0, 0, 0}, 0.0}, {{10, 0, 0}, 1.0}};
    std::vector<engine::RibbonVertex> out;
    engine::buildRibbon(points, {10, 0, 0}, 1.0, softTrack(), {0, 100, 0}, out);
    float solidFrom = 100.0f, solidTo = -100.0f;
    for (const auto& v : out) {
        if (std::abs(v.position.z) < 1.0f && v.color.w > 0.999f) {
            solidFrom = std::min(solidFrom, v.position.x);
            solidTo = std::max(solidTo, v.position.x);
        }
    }
    EXPECT_NEAR(solidFrom, 0.5f, 1e-3f);
    EXPECT_NEAR(solidTo, 9.5f, 1e-3f);
}

TEST(TrailRibbonTest, APauseInEmittingSplitsTheRibbonInsteadOfBridgingTheGap) {
    // Laid from x 0 to 2, paused, then laid again from x 10 to 12.
    std::deque<Point> points = line(3);
    for (int i = 0; i < 3; ++i) points.push_back({{10.0f + static_cast<float>(i), 0, 0}, 10.0 + i, i == 0});
    engine::RibbonStyle style;
    style.lifetime = 100.0f;
    style.flat = true;
    std::vector<engine::RibbonVertex> out;
    engine::buildRibbon(points, {12, 0, 0}, 12.0, style, {0, 100, 0}, out);
    // Two pieces of three points each, two vertices a point, joined by two repeated vertices.
    ASSERT_EQ(out.size(), 6u + 2u + 6u);
    // The joining triangles have no area, and no triangle spans the gap between x 2 and x 10.
    for (std::size_t i = 0; i + 2 < out.size(); ++i) {
        const glm::vec3 a = out[i].position, b = out[i + 1].position, c = out[i + 2].position;
        const float area = glm::length(glm::cross(b - a, c - a));
        const float span = std::max({a.x, b.x, c.x}) - std::min({a.x, b.x, c.x});
        if (span > 2.0f) {
            EXPECT_NEAR(area, 0.0f, 1e-5f) << "triangle " << i << " bridges the pause";
        }
    }
}

// A field 10 m by 6 m centred on (5, 0, 0), turned a quarter about y (its local x runs along world
// z), as a scaled surface's inverse transform gives it.
engine::RibbonClip fieldClip() {
    glm::mat4 field = glm::translate(glm::mat4(1.0f), glm::vec3(5, 0, 0));
    field = glm::rotate(field, glm::radians(90.0f), glm::vec3(0, 1, 0));
    field = glm::scale(field, glm::vec3(6, 1, 10));
    return {glm::inverse(field), glm::vec2(0.5f)};
}

TEST(TrailRibbonTest, AClipRectangleCutsEachCrossSectionAtTheFieldsEdge) {
    // The soft 4 m track laid along the field's long side, its centre 1 m inside the edge at z 3: the
    // outer 1 m of it (the core's last 0.5 m and the soft edge) would lie on the meadow.
    engine::RibbonStyle style = softTrack();
    std::deque<Point> points;
    for (int i = 0; i <= 10; ++i) points.push_back({{static_cast<float>(i), 0, 2}, static_cast<double>(i)});
    std::vector<engine::RibbonVertex> unclipped;
    engine::buildRibbon(points, {10, 0, 2}, 10.0, style, {0, 100, 0}, unclipped);
    style.clip = fieldClip();
    std::vector<engine::RibbonVertex> out;
    engine::buildRibbon(points, {10, 0, 2}, 10.0, style, {0, 100, 0}, out);
    ASSERT_EQ(out.size(), unclipped.size()) << "the same strip, its outer columns moved in";
    float widest = -100.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const glm::vec3& p = out[i].position;
        EXPECT_LE(p.z, 3.0f + 1e-4f) << "vertex " << i << " lies off the field";
        EXPECT_GE(p.x, -1e-4f);
        EXPECT_LE(p.x, 10.0f + 1e-4f);
        widest = std::max(widest, p.z);
        if (unclipped[i].position.z <= 3.0f) {  // what lay on the field is untouched
            EXPECT_NEAR(glm::distance(p, unclipped[i].position), 0.0f, 1e-4f) << "vertex " << i;
            EXPECT_NEAR(out[i].color.w, unclipped[i].color.w, 1e-4f) << "vertex " << i;
        }
    }
    EXPECT_NEAR(widest, 3.0f, 1e-4f) << "the track reaches the edge";
    // Midway along, the cut falls in the solid core: the soil there is whole up to the edge.
    for (const auto& v : out) {
        if (std::abs(v.position.x - 5.0f) < 1e-4f && std::abs(v.position.z - 3.0f) < 1e-4f) {
            EXPECT_NEAR(v.color.w, 1.0f, 1e-4f);
        }
    }
    // A track wholly off the field shows nothing.
    for (auto& p : points) p.position.z = 8.0f;
    out.clear();
    engine::buildRibbon(points, {10, 0, 8}, 10.0, style, {0, 100, 0}, out);
    for (const auto& v : out) EXPECT_NEAR(v.color.w, 0.0f, 1e-5f);
}

}  // namespace
