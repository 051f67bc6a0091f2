#pragma once
// A ribbon left behind a moving object (the implement's track in the field). It keeps the points its
// object passed within the last `time` seconds of game time; the window host draws them tapering
// from `width` to `endWidth`. Switching it on starts a fresh trail.
#include <deque>

#include <glm/vec3.hpp>

#include "platform/core/color.h"
#include "renderer.h"

namespace engine {

class TrailRenderer : public Renderer {
public:
    struct Point {
        glm::vec3 position;
        double time;  // game clock when it was laid
    };

    // Editor-set.
    float time = 5.0f;
    float width = 1.0f;
    float endWidth = 0.0f;
    Color startColor;
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float minVertexDistance = 0.1f;
    bool emitting = true;
    bool alignToGround = false;  // lie flat (a track in the soil) instead of turning toward the camera

    const std::deque<Point>& points() const { return mPoints; }
    void clear() { mPoints.clear(); }

    void OnEnable() override { clear(); }
    void LateUpdate() override;

private:
    std::deque<Point> mPoints;
};

}  // namespace engine
