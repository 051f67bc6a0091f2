#pragma once
// Turns the overlaps and contacts found after a physics step into enter, stay and exit
// notifications, and delivers them on the main thread.
//
// Pairs are keyed by the two colliders' ids (lower first) and kept sorted, so the current step is
// diffed against the previous one with one merge: enter = now and not before, stay = both, exit =
// before and not now. Delivery runs over a snapshot in a fixed order: trigger exits, trigger enters,
// trigger stays, collision begins, collision continues, each by pair key. Before every single call
// both colliders must still be in the world and the receiving component active and enabled, so a
// handler may switch objects off, destroy them or ask for a scene load: a collider that leaves the
// world is forgotten, and its events still to come are dropped. Components that ignore a kind of
// contact (their hook is the do-nothing default, which notes so) are passed over.
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {

class Collider;
class Component;
struct Collision;

class ContactTracker {
public:
    // Gathering, after each step; duplicates are allowed and dropped.
    void beginStep();
    void addTrigger(Collider& x, Collider& y);
    struct Point {
        glm::vec3 onFirst, onSecond;  // positions on each collider's surface
        glm::vec3 normal;             // from the second collider toward the first
        float separation;
    };
    // A contact point of two solid colliders; `x`'s velocity and `y`'s go with it.
    void addContact(Collider& x, Collider& y, Point point, const glm::vec3& velocityX, const glm::vec3& velocityY);

    // Diffs against the previous step and delivers. Called once per step, after gathering.
    void dispatch();

    // A collider left the world (switched off, disabled, destroyed): its pairs end without an exit.
    void forget(const Collider& collider);

    std::size_t triggerPairCount() const { return mPrevTriggers.size(); }
    std::size_t collisionPairCount() const { return mPrevCollisions.size(); }

private:
    struct TriggerPair {
        std::uint64_t key;
        Collider* first;  // the lower id
        Collider* second;
    };
    struct CollisionPair {
        std::uint64_t key;
        Collider* first;
        Collider* second;
        std::vector<Point> points;  // as seen from `first`
        glm::vec3 velocityFirst{0.0f}, velocitySecond{0.0f};
    };
    enum class Kind { TriggerExit, TriggerEnter, TriggerStay, CollisionEnter, CollisionStay };
    struct Event {
        Kind kind;
        // Null once forgotten during delivery. A collider leaves the world (and is forgotten) before
        // it can be freed, so the others stay valid.
        Collider* first;
        Collider* second;
        std::size_t collision;  // index into the collision snapshot
    };

    static std::uint64_t keyOf(const Collider& x, const Collider& y);
    void deliver(std::size_t index, const std::vector<CollisionPair>& collisions);
    template <class Call>
    void deliverTo(Collider* const& self, Collider* const& other, unsigned hook, Call&& call);

    std::vector<TriggerPair> mPrevTriggers, mCurTriggers;
    std::vector<std::uint64_t> mPrevCollisions;
    std::vector<CollisionPair> mCurCollisions;
    std::vector<Event> mEvents;  // being built, then being delivered
    std::size_t mDelivered = 0;  // events of mEvents delivered so far; the rest may still be dropped
    bool mDelivering = false;
};

}  // namespace engine
