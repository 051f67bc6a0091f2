#pragma once
// What one frame cost the GPU front end: draw calls and triangles (shadow pass included), and how
// many objects were drawn. Under a software rasteriser a draw call is cheap and fill rate dominates,
// so the draw count, not the frame time, is what shows that instancing works.
#include <cstddef>

namespace engine {

struct RenderStats {
    std::size_t drawCalls = 0;
    std::size_t triangles = 0;
    std::size_t objects = 0;  // mesh instances, particles and ribbons

    void reset() { *this = RenderStats{}; }
    void addDraw(std::size_t triangleCount, std::size_t instances = 1) {
        ++drawCalls;
        triangles += triangleCount * instances;
    }
};

}  // namespace engine
