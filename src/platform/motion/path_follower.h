#pragma once
// The path-follow package's mover: walks its object along waypoints at a constant speed in game
// time, turning to face the way it walks.
//
// Waypoints are the `waypoints` transforms (read as they stand each frame, so a waypoint may move)
// or, when there are none, the world positions in `points`. `loop` chooses what happens at the last
// waypoint. pause() stops the mover where it is with no time limit; resume() goes on from there.
#include <vector>

#include <glm/vec3.hpp>

#include "platform/object/component.h"
#include "platform/object/handle.h"
#include "platform/registry/enum_names.h"

namespace engine {

class Transform;

// Loop: from the last waypoint on to the first again; PingPong: back the way it came; Once: stop there.
enum class PathLoop { Loop = 0, PingPong = 1, Once = 2 };
template <>
struct EnumNames<PathLoop> {
    static constexpr const char* kType = "path loop";
    static constexpr std::pair<PathLoop, const char*> kNames[] = {
        {PathLoop::Loop, "loop"}, {PathLoop::PingPong, "pingPong"}, {PathLoop::Once, "once"}};
};

class PathFollower : public Component {
public:
    // Editor-set.
    std::vector<Ref<Transform>> waypoints;
    std::vector<glm::vec3> points;
    float speed = 2.0f;  // metres per second of game time
    PathLoop loop = PathLoop::Loop;
    bool faceDirection = true;  // turn about the vertical axis to face the way it walks
    float turnSpeed = 360.0f;   // degrees per second; 0 turns at once
    bool startPaused = false;

    void pause();
    void resume();
    bool isPaused() const { return mPaused; }
    bool finished() const { return mFinished; }
    int currentWaypoint() const { return mTarget; }

    void Awake() override;
    void Update() override;

private:
    int waypointCount() const;
    bool waypoint(int index, glm::vec3& out) const;
    void advance();

    bool mPaused = false;
    bool mFinished = false;
    int mTarget = 0;
    int mDirection = 1;
};

}  // namespace engine
