#include "trail_ribbon.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/geometric.hpp>

namespace engine {

namespace {

// One point of the ribbon's centre line, newest first.
struct RibbonLinePoint {
    glm::vec3 position;
    float age;  // fraction of the lifetime
};

// Where a column of vertices runs along the ribbon: its offset across the half width (-1 to 1, as a
// fraction of the width left after the soft edges, plus the soft edge itself) and how it is coloured.
struct RibbonColumn {
    float inner;  // -1..1 across the ribbon's core
    float edge;   // -1, 0 or 1: out by the soft edge's width to that side
    float alpha;  // multiplies the colour's alpha
    float shade;  // multiplies its brightness
};

// Left to right: the soft edge's outer rim (transparent), the core's edge, and the furrow lines
// (ridge, furrow, ridge, ...) across the core.
std::vector<RibbonColumn> ribbonColumnsFor(const RibbonStyle& style) {
    std::vector<RibbonColumn> columns;
    const bool soft = style.edgeSoftness > 0.0f;
    const int bands = std::max(1, 2 * std::max(style.furrows, 0));
    const float furrowShade = 1.0f - std::clamp(style.furrowShade, 0.0f, 1.0f);
    if (soft) columns.push_back({-1.0f, -1.0f, 0.0f, 1.0f});
    for (int i = 0; i <= bands; ++i) {
        const float inner = -1.0f + 2.0f * static_cast<float>(i) / static_cast<float>(bands);
        columns.push_back({inner, 0.0f, 1.0f, i % 2 == 1 ? furrowShade : 1.0f});
    }
    if (soft) columns.push_back({1.0f, 1.0f, 0.0f, 1.0f});
    return columns;
}

// The pieces of the trail's centre line still alive, each newest first; the head joins the newest.
std::vector<std::vector<RibbonLinePoint>> ribbonPiecesOf(const std::deque<TrailRenderer::Point>& points, const glm::vec3& head, double now,
                                                         float lifetime) {
    std::vector<std::vector<RibbonLinePoint>> pieces(1);
    pieces.back().push_back({head, 0.0f});
    for (auto it = points.rbegin(); it != points.rend(); ++it) {
        const float age = static_cast<float>(now - it->time) / lifetime;
        if (age > 1.0f) break;
        std::vector<RibbonLinePoint>& piece = pieces.back();
        if (piece.empty() || glm::distance(it->position, piece.back().position) >= 1e-4f) {
            piece.push_back({it->position, std::clamp(age, 0.0f, 1.0f)});
        }
        if (it->startsPiece) pieces.emplace_back();
    }
    std::erase_if(pieces, [](const std::vector<RibbonLinePoint>& piece) { return piece.size() < 2; });
    return pieces;
}

// The piece with a point added `soft` metres in from each end (one in the middle if it is shorter
// than two of them), so that the ends can fade out over that distance however far apart its points
// are: a straight lane may be just its two ends.
std::vector<RibbonLinePoint> withEndRamps(const std::vector<RibbonLinePoint>& line, float soft) {
    std::vector<float> along(line.size(), 0.0f);
    for (std::size_t i = 1; i < line.size(); ++i) along[i] = along[i - 1] + glm::distance(line[i].position, line[i - 1].position);
    const float length = along.back();
    std::vector<float> marks;
    if (length > 2.0f * soft) {
        marks = {soft, length - soft};
    } else {
        marks = {0.5f * length};
    }
    std::vector<RibbonLinePoint> out;
    out.reserve(line.size() + marks.size());
    std::size_t next = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (i > 0) {
            for (; next < marks.size() && marks[next] < along[i]; ++next) {
                const float span = along[i] - along[i - 1];
                if (marks[next] <= along[i - 1] + 1e-4f || marks[next] >= along[i] - 1e-4f || span <= 0.0f) continue;
                const float t = (marks[next] - along[i - 1]) / span;
                out.push_back({glm::mix(line[i - 1].position, line[i].position, t), glm::mix(line[i - 1].age, line[i].age, t)});
            }
        }
        out.push_back(line[i]);
    }
    return out;
}

// The part of the cross-section through `centre` along `side` (offsets -reach to reach) that lies
// inside the clip rectangle, as the interval of offsets; empty (x > y) when none of it does.
glm::vec2 clippedSpan(const RibbonClip& clip, const glm::vec3& centre, const glm::vec3& side, float reach) {
    const glm::vec4 q = clip.worldToLocal * glm::vec4(centre, 1.0f);
    const glm::vec4 d = clip.worldToLocal * glm::vec4(side, 0.0f);
    glm::vec2 span(-reach, reach);
    const std::pair<float, float> axes[] = {{q.x, d.x}, {q.z, d.z}};
    const float halves[] = {clip.halfSize.x, clip.halfSize.y};
    for (int k = 0; k < 2; ++k) {
        const auto [at, step] = axes[k];
        const float half = halves[k] * 1.00001f;  // a point on the edge itself stays, whatever the rounding
        if (std::abs(step) < 1e-8f) {
            if (std::abs(at) > half) return {1.0f, -1.0f};
            continue;
        }
        float a = (-half - at) / step;
        float b = (half - at) / step;
        if (a > b) std::swap(a, b);
        span.x = std::max(span.x, a);
        span.y = std::min(span.y, b);
    }
    return span;
}

// The colour across a cross-section at `offset`, between the columns' (ascending offsets).
glm::vec4 colourAcross(const std::vector<float>& offsets, const std::vector<glm::vec4>& colours, float offset) {
    for (std::size_t c = 0; c + 1 < offsets.size(); ++c) {
        if (offset > offsets[c + 1]) continue;
        const float span = offsets[c + 1] - offsets[c];
        const float t = span > 1e-6f ? std::clamp((offset - offsets[c]) / span, 0.0f, 1.0f) : 0.0f;
        return glm::mix(colours[c], colours[c + 1], t);
    }
    return colours.back();
}

// Appends `strip` to `out` as one triangle strip: pieces after the first are joined by repeating
// the last vertex before them and their own first, which makes triangles of no area.
void appendRibbonStrip(const std::vector<RibbonVertex>& strip, std::vector<RibbonVertex>& out) {
    if (strip.empty()) return;
    if (!out.empty()) {
        const RibbonVertex last = out.back();
        out.push_back(last);
        out.push_back(strip.front());
    }
    out.insert(out.end(), strip.begin(), strip.end());
}

}  // namespace

void buildRibbon(const std::deque<TrailRenderer::Point>& points, const glm::vec3& head, double now, const RibbonStyle& style,
                 const glm::vec3& cameraPosition, std::vector<RibbonVertex>& out) {
    const float lifetime = std::max(style.lifetime, 1e-3f);
    const std::vector<RibbonColumn> columns = ribbonColumnsFor(style);
    std::vector<RibbonVertex> joined;
    std::vector<glm::vec3> sides;
    std::vector<float> fades;
    std::vector<RibbonVertex> band;
    std::vector<RibbonVertex> sections;
    std::vector<float> offsets;
    std::vector<glm::vec4> colours;
    for (std::vector<RibbonLinePoint> line : ribbonPiecesOf(points, head, now, lifetime)) {
        if (style.edgeSoftness > 0.0f) line = withEndRamps(line, style.edgeSoftness);
        sides.clear();
        for (std::size_t i = 0; i < line.size(); ++i) {
            const glm::vec3& p = line[i].position;
            const glm::vec3 along = line[std::min(i + 1, line.size() - 1)].position - line[i == 0 ? 0 : i - 1].position;
            glm::vec3 dir = glm::dot(along, along) < 1e-10f ? glm::vec3(0, 0, 1) : along;
            glm::vec3 side = glm::cross(dir, style.flat ? glm::vec3(0, 1, 0) : cameraPosition - p);
            if (glm::dot(side, side) < 1e-10f) side = glm::cross(dir, glm::vec3(0, 1, 0));
            if (glm::dot(side, side) < 1e-10f) side = glm::vec3(1, 0, 0);
            sides.push_back(glm::normalize(side));
        }
        // With soft edges the piece's two ends fade out too, over the same distance from each end.
        fades.assign(line.size(), 1.0f);
        if (style.edgeSoftness > 0.0f) {
            std::vector<float> fromStart(line.size(), 0.0f);
            for (std::size_t i = 1; i < line.size(); ++i) {
                fromStart[i] = fromStart[i - 1] + glm::distance(line[i].position, line[i - 1].position);
            }
            for (std::size_t i = 0; i < line.size(); ++i) {
                const float fromEnd = std::min(fromStart[i], fromStart.back() - fromStart[i]);
                fades[i] = std::clamp(fromEnd / style.edgeSoftness, 0.0f, 1.0f);
            }
        }
        // The cross-section at each point, one vertex a column, cut to the clip rectangle.
        const std::size_t width = columns.size();
        sections.resize(line.size() * width);
        for (std::size_t i = 0; i < line.size(); ++i) {
            const float t = line[i].age;
            const float halfWidth = 0.5f * (style.startWidth + (style.endWidth - style.startWidth) * t);
            const float soft = std::min(std::max(style.edgeSoftness, 0.0f), halfWidth);
            const glm::vec4 color = style.startColor + (style.endColor - style.startColor) * t;
            offsets.resize(width);
            colours.resize(width);
            for (std::size_t c = 0; c < width; ++c) {
                offsets[c] = columns[c].inner * (halfWidth - soft) + columns[c].edge * soft;
                colours[c] = glm::vec4(glm::vec3(color) * columns[c].shade, color.w * columns[c].alpha * fades[i]);
            }
            const glm::vec2 span =
                style.clip ? clippedSpan(*style.clip, line[i].position, sides[i], halfWidth) : glm::vec2(-halfWidth, halfWidth);
            for (std::size_t c = 0; c < width; ++c) {
                RibbonVertex& v = sections[i * width + c];
                if (span.x > span.y) {  // all of it outside: nothing to show here
                    v = {line[i].position, glm::vec4(glm::vec3(color), 0.0f)};
                    continue;
                }
                const bool inside = offsets[c] >= span.x && offsets[c] <= span.y;
                const float offset = std::clamp(offsets[c], span.x, span.y);
                v = {line[i].position + sides[i] * offset, inside ? colours[c] : colourAcross(offsets, colours, offset)};
            }
        }
        // Each band between two neighbouring columns is a strip along the whole piece.
        for (std::size_t c = 0; c + 1 < width; ++c) {
            band.clear();
            for (std::size_t i = 0; i < line.size(); ++i) {
                band.push_back(sections[i * width + c]);
                band.push_back(sections[i * width + c + 1]);
            }
            appendRibbonStrip(band, joined);
        }
    }
    appendRibbonStrip(joined, out);
}

}  // namespace engine
