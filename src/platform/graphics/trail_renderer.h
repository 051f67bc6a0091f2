#pragma once
// A ribbon left behind a moving object (the implement's track in the field). It keeps the points its
// object passed within the last `time` seconds of game time; the window host draws them tapering
// from `width` to `endWidth`. Switching it on starts a fresh trail. While `emitting` is off it lays
// no points but keeps drawing the ones it has; when emitting resumes, the ribbon starts a new piece
// there instead of bridging the gap.
#include <deque>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/color.h"
#include "platform/object/handle.h"
#include "renderer.h"

namespace engine {

class TrailRenderer : public Renderer {
public:
    struct Point {
        glm::vec3 position;
        double time;               // game clock when it was laid
        bool startsPiece = false;  // the first point after a pause in emitting: not joined to the one before
    };

    // Editor-set.
    float time = 5.0f;
    float width = 1.0f;
    float endWidth = 0.0f;
    Color startColor;
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float minVertexDistance = 0.1f;
    // Metres the newest point may lie off the straight line from the one before it to the object for
    // the two to be merged (0: a point every minVertexDistance). A long-lived track stays a few points
    // per straight lane instead of one every step.
    float straightTolerance = 0.0f;
    bool emitting = true;
    bool alignToGround = false;  // lie flat (a track in the soil) instead of turning toward the camera
    float edgeSoftness = 0.0f;   // metres over which each edge and end fades out (0: hard edges)
    int furrows = 0;             // darker lines along the ribbon, evenly across its width (a worked-soil track)
    float furrowShade = 0.0f;    // how much darker a furrow is than the ribbon, 0 to 1
    // Keeps the ribbon inside a rectangle on the ground: the x and z extent, -clipHalfSize to
    // clipHalfSize, of this object's local space (a field's surface). None: not clipped.
    Ref<SceneObject> clipArea;
    glm::vec2 clipHalfSize{0.5f, 0.5f};

    const std::deque<Point>& points() const { return mPoints; }
    void clear() {
        mPoints.clear();
        mPaused = false;
    }

    void OnEnable() override { clear(); }
    void LateUpdate() override;

private:
    // Whether the newest point lies on the way from the one before it to `here`, within tolerance.
    bool continuesStraight(const glm::vec3& here) const;

    std::deque<Point> mPoints;
    bool mPaused = false;  // emitting was off with points kept: the next point starts a new piece
};

}  // namespace engine
