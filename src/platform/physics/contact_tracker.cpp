/*
 * Collects the touching pairs of one physics step, compares them with those of the step before and
 * calls the handlers of both sides. A step runs beginStep, then addTrigger and addContact, then
 * dispatch, which queues events, turns the current pairs into the previous ones and hands each
 * event to deliver. The comparison needs sorted lists: dispatch sorts the current ones before
 * keeping them, and forget erases without reordering.
 */
#include "contact_tracker.h"

#include <algorithm>

#include "collision.h"
#include "native.h"

namespace engine {

namespace {

// A null reference, an unregistered collider and an inactive one all count as gone. This is asked
// again around each handler call, since any handler can change the answer.
bool live(const Ref<Collider>& ref) {
    const Collider* c = ref.get();
    return c && c->native().registered() && c->isActiveAndEnabled();
}

template <class Pair>
void sortByKey(std::vector<Pair>& pairs) {
    std::stable_sort(pairs.begin(), pairs.end(), [](const Pair& a, const Pair& b) { return a.key < b.key; });
}

}  // namespace

// Ids 7 and 3 give 3 in the high half and 7 in the low half, whichever comes first. The ids are
// widened to 64 bits beforehand because shifting a 32-bit value by 32 is undefined.
std::uint64_t ContactTracker::keyOf(const Collider& x, const Collider& y) {
    const std::uint64_t a = x.native().id;
    const std::uint64_t b = y.native().id;
    return a < b ? (a << 32) | b : (b << 32) | a;
}

void ContactTracker::beginStep() {
    mCurTriggers.clear();
    mCurCollisions.clear();
}

void ContactTracker::addTrigger(Collider& x, Collider& y) {
    const bool xFirst = x.native().id < y.native().id;
    mCurTriggers.push_back({keyOf(x, y), xFirst ? &x : &y, xFirst ? &y : &x});
}

void ContactTracker::addContact(Collider& x, Collider& y, Point point, const glm::vec3& velocityX, const glm::vec3& velocityY) {
    const std::uint64_t key = keyOf(x, y);
    const bool xFirst = x.native().id < y.native().id;
    // The point arrives as seen from x. If x has the higher id it becomes the second collider, so
    // the surface positions swap and the normal flips to keep pointing from second to first; the
    // velocities below are swapped for the same reason.
    if (!xFirst) {
        std::swap(point.onFirst, point.onSecond);
        point.normal = -point.normal;
    }
    // Contacts of one pair arrive together (one manifold per pair of shapes), so look at the last.
    auto it = std::find_if(mCurCollisions.rbegin(), mCurCollisions.rend(), [key](const CollisionPair& p) { return p.key == key; });
    if (it == mCurCollisions.rend()) {
        mCurCollisions.push_back(
            {key, xFirst ? &x : &y, xFirst ? &y : &x, {}, xFirst ? velocityX : velocityY, xFirst ? velocityY : velocityX});
        // push_back may reallocate and invalidates the old end iterator, so the iterator is taken
        // afresh; the new pair is now the last.
        it = mCurCollisions.rbegin();
    }
    it->points.push_back(point);
}

void ContactTracker::forget(const Collider& collider) {
    const std::uint64_t id = collider.native().id;
    // The collider may be in either half of the key, depending on whether its id was the lower
    // one.
    auto involves = [id](std::uint64_t key) { return (key >> 32) == id || (key & 0xffffffffu) == id; };
    std::erase_if(mPrevTriggers, [&](const TriggerPair& p) { return involves(p.key); });
    // The current lists are purged too, so a collider that leaves between gathering and dispatch
    // raises no event.
    std::erase_if(mCurTriggers, [&](const TriggerPair& p) { return involves(p.key); });
    std::erase_if(mPrevCollisions, involves);
    std::erase_if(mCurCollisions, [&](const CollisionPair& p) { return involves(p.key); });
}

void ContactTracker::dispatch() {
    sortByKey(mCurTriggers);
    // unique drops only neighbouring duplicates, so it has to follow the sort. Collisions need no
    // such pass, as addContact already merges points by key.
    mCurTriggers.erase(
        std::unique(mCurTriggers.begin(), mCurTriggers.end(), [](const TriggerPair& a, const TriggerPair& b) { return a.key == b.key; }),
        mCurTriggers.end());
    sortByKey(mCurCollisions);

    mEvents.clear();
    // Trigger exits: pairs of the previous step that are gone now.
    {
        auto cur = mCurTriggers.begin();
        // Both lists ascend, so the cursor only moves forward. With previous pairs 3-7 and 3-9 and
        // current pair 3-9, the cursor rests on 3-9: 3-7 has no match and exits, 3-9 matches and
        // does not.
        for (const TriggerPair& p : mPrevTriggers) {
            while (cur != mCurTriggers.end() && cur->key < p.key) ++cur;
            if (cur == mCurTriggers.end() || cur->key != p.key) mEvents.push_back({Kind::TriggerExit, p.first, p.second, 0});
        }
    }
    // Enters, then stays.
    for (Kind kind : {Kind::TriggerEnter, Kind::TriggerStay}) {
        auto prev = mPrevTriggers.begin();
        for (const TriggerPair& p : mCurTriggers) {
            while (prev != mPrevTriggers.end() && prev->key < p.key) ++prev;
            const bool before = prev != mPrevTriggers.end() && prev->key == p.key;
            // The first pass takes pairs that were absent before, the second those that were
            // present, which queues every enter ahead of the first stay.
            if (before == (kind == Kind::TriggerStay)) mEvents.push_back({kind, p.first, p.second, 0});
        }
    }
    // Collisions have no exit event; a pair that stops touching simply drops out of the previous
    // keys.
    for (Kind kind : {Kind::CollisionEnter, Kind::CollisionStay}) {
        for (std::size_t i = 0; i < mCurCollisions.size(); ++i) {
            const bool before = std::binary_search(mPrevCollisions.begin(), mPrevCollisions.end(), mCurCollisions[i].key);
            if (before == (kind == Kind::CollisionStay)) {
                // The index stays valid because the list is already sorted, and moving the vector
                // below keeps its order.
                mEvents.push_back({kind, mCurCollisions[i].first, mCurCollisions[i].second, i});
            }
        }
    }

    // The current pairs become the previous ones before any handler runs: a collider switched off
    // by a handler is then forgotten at once.
    mPrevTriggers = mCurTriggers;
    mPrevCollisions.clear();
    for (const CollisionPair& p : mCurCollisions) mPrevCollisions.push_back(p.key);
    // Events and contact data move into locals, so a handler that leads to forget cannot change
    // the lists being walked here.
    const std::vector<CollisionPair> collisions = std::move(mCurCollisions);
    mCurCollisions.clear();
    const std::vector<Event> events = std::move(mEvents);
    mEvents.clear();
    for (const Event& e : events) deliver(e, collisions);
}

// Calls the components of the collider's own object first, then those of its body's object if that
// is a different one, so nobody is notified twice when both sit on the same object.
template <class Call>
void ContactTracker::deliverTo(Collider& self, const Ref<Collider>& selfRef, const Ref<Collider>& otherRef, Call&& call) {
    SceneObject* receivers[2] = {&self.gameObject(), nullptr};
    if (Rigidbody* body = self.native().body; body && &body->gameObject() != receivers[0]) receivers[1] = &body->gameObject();
    for (SceneObject* object : receivers) {
        if (!object) continue;
        const auto& components = object->components();
        // The count is taken before any handler runs, so components added meanwhile miss this
        // event; the second bound in the loop covers a list that has shrunk.
        const std::size_t count = components.size();
        for (std::size_t i = 0; i < count && i < components.size(); ++i) {
            // Returning, rather than leaving the loop, also skips the body's object once either
            // collider is gone.
            if (!live(selfRef) || !live(otherRef)) return;
            Component& c = *components[i];
            if (!c.isActiveAndEnabled()) continue;
            // No handler sees a contact before its Start.
            if (!c.hasStarted()) c.runStart();
            // runStart may itself have switched off the component or a collider, so everything is
            // checked again.
            if (c.isActiveAndEnabled() && live(selfRef) && live(otherRef)) call(c);
        }
    }
}

void ContactTracker::deliver(const Event& e, const std::vector<CollisionPair>& collisions) {
    // Earlier events of the same step may have removed either collider, so the references are
    // tested before they are dereferenced.
    if (!live(e.first) || !live(e.second)) return;
    Collider& first = *e.first;
    Collider& second = *e.second;
    switch (e.kind) {
    case Kind::TriggerExit:
        deliverTo(first, e.first, e.second, [&](Component& c) { c.OnTriggerExit(second); });
        deliverTo(second, e.second, e.first, [&](Component& c) { c.OnTriggerExit(first); });
        return;
    case Kind::TriggerEnter:
        deliverTo(first, e.first, e.second, [&](Component& c) { c.OnTriggerEnter(second); });
        deliverTo(second, e.second, e.first, [&](Component& c) { c.OnTriggerEnter(first); });
        return;
    case Kind::TriggerStay:
        deliverTo(first, e.first, e.second, [&](Component& c) { c.OnTriggerStay(second); });
        deliverTo(second, e.second, e.first, [&](Component& c) { c.OnTriggerStay(first); });
        return;
    case Kind::CollisionEnter:
    case Kind::CollisionStay: break;
    }

    const CollisionPair& pair = collisions[e.collision];
    // The same contact seen from each side: the normal always points toward the receiver.
    auto view = [&](bool fromFirst) {
        Collision c;
        c.collider = fromFirst ? &second : &first;
        c.rigidbody = c.collider->native().body;
        // If the first moves at 5 along x and the second rests, the first is told +5 and the
        // second -5.
        c.relativeVelocity = fromFirst ? pair.velocityFirst - pair.velocitySecond : pair.velocitySecond - pair.velocityFirst;
        for (const Point& p : pair.points) {
            // Each side receives the position on the other collider's surface, so the first gets
            // onSecond.
            c.contacts.push_back({fromFirst ? p.onSecond : p.onFirst, fromFirst ? p.normal : -p.normal, p.separation,
                                  fromFirst ? &first : &second, c.collider});
        }
        return c;
    };
    const bool enter = e.kind == Kind::CollisionEnter;
    const Collision forFirst = view(true);
    deliverTo(first, e.first, e.second, [&](Component& c) { enter ? c.OnCollisionEnter(forFirst) : c.OnCollisionStay(forFirst); });
    const Collision forSecond = view(false);
    deliverTo(second, e.second, e.first, [&](Component& c) { enter ? c.OnCollisionEnter(forSecond) : c.OnCollisionStay(forSecond); });
}

}  // namespace engine
