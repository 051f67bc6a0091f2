#pragma once
// The field workload shared by the physics benchmarks: a square grid (spacing 1) of N trigger cells
// 1 x 0.2 x 1, and a lawn-mower path for a box body 2 x 1 x 3 at 8 units/s that passes over every
// cell once. Lanes run along z, two cells wide, with the turns outside the field.
//
// Two paths: `Centred` puts the body's middle on a column, so its sides cross the neighbouring
// columns' middles; `EdgeAligned` puts its sides exactly on the faces of the neighbouring columns,
// where the narrow phase keeps testing pairs that touch without overlapping.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

namespace field_bench {

constexpr float kStep = 0.02f;
constexpr float kSpeed = 8.0f;
constexpr float kBodyY = 0.5f;  // the body's box spans y 0..1; the cells span -0.1..0.1
inline const glm::vec3 kBodySize{2.0f, 1.0f, 3.0f};
inline const glm::vec3 kCellSize{1.0f, 0.2f, 1.0f};

enum class PathKind { Centred, EdgeAligned };

inline const char* pathName(PathKind kind) { return kind == PathKind::Centred ? "centred" : "edge"; }

struct FieldLayout {
    int count;
    int side;
    PathKind path;

    explicit FieldLayout(int n, PathKind kind = PathKind::Centred)
        : count(n), side(static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))))), path(kind) {}

    glm::vec3 cell(int i) const { return {static_cast<float>(i % side), 0.0f, static_cast<float>(i / side)}; }
    int lanes() const { return (side + 1) / 2; }
    float laneLength() const { return static_cast<float>(side) + 5.0f; }  // z from -3 to side + 2
    float length() const { return static_cast<float>(lanes()) * (laneLength() + 2.0f) - 2.0f; }
    // Fixed steps for the whole path.
    int steps() const { return static_cast<int>(std::ceil(length() / (kSpeed * kStep))) + 2; }

    // The point `s` units along the path.
    glm::vec3 at(float s) const {
        const float segment = laneLength() + 2.0f;  // one lane and the shift to the next
        const int lane = std::min(static_cast<int>(s / segment), lanes() - 1);
        const float r = std::min(s - static_cast<float>(lane) * segment, segment);
        const bool up = lane % 2 == 0;
        const float x = (path == PathKind::EdgeAligned ? 0.5f : 0.0f) + 2.0f * static_cast<float>(lane);
        const float top = static_cast<float>(side) + 2.0f;
        if (r <= laneLength()) return {x, kBodyY, up ? -3.0f + r : top - r};
        return {x + std::min(r - laneLength(), 2.0f), kBodyY, up ? top : -3.0f};
    }
    // The velocity that takes a body at `position` to the path point of step `index` + 1.
    glm::vec3 velocity(const glm::vec3& position, int index) const {
        return (at(kSpeed * kStep * static_cast<float>(index + 1)) - position) / kStep;
    }
};

// 0..n-1 in a fixed scrambled order (Fisher-Yates on xorshift). Inserted in grid order, Bullet's
// tree of cells degenerates into a long chain (631 levels for 100 000 cells); scrambled, it stays
// about 30 deep. The physics bridge inserts new colliders the same way.
inline std::vector<int> scrambledOrder(int n) {
    std::vector<int> order(n);
    for (int i = 0; i < n; ++i) order[i] = i;
    std::uint64_t state = 0x9e3779b97f4a7c15ull;
    for (std::size_t i = order.size(); i > 1; --i) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        std::swap(order[i - 1], order[state % i]);
    }
    return order;
}

// The process's peak resident memory (VmHWM), MB.
inline double peakResidentMb() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            double kb = 0;
            status >> kb;
            return kb / 1024.0;
        }
        std::getline(status, key);
    }
    return 0.0;
}

}  // namespace field_bench
