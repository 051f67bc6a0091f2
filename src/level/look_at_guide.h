#pragma once
// The guide arrow that travels with the player's vehicle and points to the next point of the level's
// route. Each point has a trigger object tagged "target" and named by the point's index; touching it
// moves the arrow on to the next point, unless the point is a stop that waits for a milestone of the
// level's machine (the machines' class-wide flags). Passed points are switched off and the index only
// grows. The field-work machines switch the arrow's object on and off as the tasks change.
#include <vector>

#include "platform/object/component.h"
#include "platform/object/handle.h"
#include "platform/object/transform.h"

namespace engine {
class Collider;
class Registry;
class SceneObject;
}

namespace game {

class LookAtGuide : public engine::Component {
public:
    // Which milestones the stops wait for, from the route flags.
    enum class RouteKind { Cultivator, Harvester, Helicopter, Transport };

    // --- editor-set fields ---
    std::vector<engine::Ref<engine::Transform>> AllPoints;  // in order; point i's target is named "i"
    std::vector<int> toStopPoint;                           // stop indexes, in milestone order
    bool IsItHelil = false;                                 // a helicopter level's route
    bool IsItHarvest = false;                               // a harvester level's route
    bool transportlevel = false;                            // a transport level's route

    // --- state ---
    engine::Ref<engine::Transform> RealTarget;  // the point the arrow looks at
    int a = 0;                                  // index of the current point
    bool MovetoNext = false;                    // the arrow may move on from the current point

    RouteKind routeKind() const;

    void Start() override;
    void Update() override;
    void OnTriggerStay(engine::Collider& other) override;

    // What one physics step of a lasting contact does: decide MovetoNext for the current point, then
    // move on if the other object is a target and the arrow may.
    void stayWith(engine::SceneObject& other);

private:
    void decideMovetoNext();
    void moveOn(engine::SceneObject& target);
    bool isStop(std::size_t milestone) const;
};

void registerLookAtGuide(engine::Registry& registry);

}  // namespace game
