#include "contact_tracker.h"

#include <algorithm>

#include "collision.h"
#include "native.h"

namespace engine {

namespace {

bool live(const Collider* c) { return c && c->native().registered() && c->isActiveAndEnabled(); }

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
    auto involves = [id](std::uint64_t key) { return (key >> 32) == id || (key & 0xffffffffu) == id; };
    std::erase_if(mPrevTriggers, [&](const TriggerPair& p) { return involves(p.key); });
    std::erase_if(mCurTriggers, [&](const TriggerPair& p) { return involves(p.key); });
    std::erase_if(mPrevCollisions, involves);
    std::erase_if(mCurCollisions, [&](const CollisionPair& p) { return involves(p.key); });
    if (!mDelivering) return;
    for (std::size_t i = mDelivered; i < mEvents.size(); ++i) {
        Event& e = mEvents[i];
        if (e.first == &collider) e.first = nullptr;
        if (e.second == &collider) e.second = nullptr;
    }
}

void ContactTracker::dispatch() {
    // A pair found twice holds the same colliders both times, so which copy is kept does not matter.
    std::sort(mCurTriggers.begin(), mCurTriggers.end(), [](const TriggerPair& a, const TriggerPair& b) { return a.key < b.key; });
    mCurTriggers.erase(
        std::unique(mCurTriggers.begin(), mCurTriggers.end(), [](const TriggerPair& a, const TriggerPair& b) { return a.key == b.key; }),
        mCurTriggers.end());
    // Contact points of one pair may come from several manifolds: keep them in the order found.
    std::stable_sort(mCurCollisions.begin(), mCurCollisions.end(),
                     [](const CollisionPair& a, const CollisionPair& b) { return a.key < b.key; });

    mEvents.clear();
    // Trigger exits: pairs of the previous step that are gone now.
    {
        auto cur = mCurTriggers.begin();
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
            if (before == (kind == Kind::TriggerStay)) mEvents.push_back({kind, p.first, p.second, 0});
        }
    }
    for (Kind kind : {Kind::CollisionEnter, Kind::CollisionStay}) {
        for (std::size_t i = 0; i < mCurCollisions.size(); ++i) {
            const bool before = std::binary_search(mPrevCollisions.begin(), mPrevCollisions.end(), mCurCollisions[i].key);
            if (before == (kind == Kind::CollisionStay)) {
                mEvents.push_back({kind, mCurCollisions[i].first, mCurCollisions[i].second, i});
            }
        }
    }

    // The current pairs become the previous ones before any handler runs: a collider switched off
    // by a handler is then forgotten at once.
    mPrevTriggers.swap(mCurTriggers);
    mCurTriggers.clear();
    mPrevCollisions.clear();
    for (const CollisionPair& p : mCurCollisions) mPrevCollisions.push_back(p.key);
    const std::vector<CollisionPair> collisions = std::move(mCurCollisions);
    mCurCollisions.clear();
    mDelivering = true;
    for (mDelivered = 0; mDelivered < mEvents.size(); ++mDelivered) deliver(mDelivered, collisions);
    mDelivering = false;
    mEvents.clear();
}

// `self` and `other` are the event's own slots, read again before every call: a handler may have
// taken either out of the world.
template <class Call>
void ContactTracker::deliverTo(Collider* const& self, Collider* const& other, unsigned hook, Call&& call) {
    SceneObject* receivers[2] = {&self->gameObject(), nullptr};
    if (Rigidbody* body = self->native().body; body && &body->gameObject() != receivers[0]) receivers[1] = &body->gameObject();
    for (SceneObject* object : receivers) {
        if (!object) continue;
        const auto& components = object->components();
        const std::size_t count = components.size();
        for (std::size_t i = 0; i < count && i < components.size(); ++i) {
            Component& c = *components[i];
            // Its default hook ran once (after its Start): it does nothing with this kind of contact.
            if (c.isIdle(hook)) continue;
            if (!live(self) || !live(other)) return;
            if (!c.isActiveAndEnabled()) continue;
            // No handler sees a contact before its Start.
            if (!c.hasStarted()) c.runStart();
            if (c.isActiveAndEnabled() && live(self) && live(other)) call(c);
        }
    }
}

void ContactTracker::deliver(std::size_t index, const std::vector<CollisionPair>& collisions) {
    // Read through the event each time: forget() clears its slots.
    const Event& e = mEvents[index];
    if (!live(e.first) || !live(e.second)) return;
    Collider& first = *e.first;
    Collider& second = *e.second;
    switch (e.kind) {
    case Kind::TriggerExit:
        deliverTo(e.first, e.second, Component::kTriggerExitHook, [&](Component& c) { c.OnTriggerExit(second); });
        if (live(e.second)) deliverTo(e.second, e.first, Component::kTriggerExitHook, [&](Component& c) { c.OnTriggerExit(first); });
        return;
    case Kind::TriggerEnter:
        deliverTo(e.first, e.second, Component::kTriggerEnterHook, [&](Component& c) { c.OnTriggerEnter(second); });
        if (live(e.second)) deliverTo(e.second, e.first, Component::kTriggerEnterHook, [&](Component& c) { c.OnTriggerEnter(first); });
        return;
    case Kind::TriggerStay:
        deliverTo(e.first, e.second, Component::kTriggerStayHook, [&](Component& c) { c.OnTriggerStay(second); });
        if (live(e.second)) deliverTo(e.second, e.first, Component::kTriggerStayHook, [&](Component& c) { c.OnTriggerStay(first); });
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
        c.relativeVelocity = fromFirst ? pair.velocityFirst - pair.velocitySecond : pair.velocitySecond - pair.velocityFirst;
        for (const Point& p : pair.points) {
            c.contacts.push_back({fromFirst ? p.onSecond : p.onFirst, fromFirst ? p.normal : -p.normal, p.separation,
                                  fromFirst ? &first : &second, c.collider});
        }
        return c;
    };
    const bool enter = e.kind == Kind::CollisionEnter;
    const unsigned hook = enter ? Component::kCollisionEnterHook : Component::kCollisionStayHook;
    const Collision forFirst = view(true);
    deliverTo(e.first, e.second, hook, [&](Component& c) { enter ? c.OnCollisionEnter(forFirst) : c.OnCollisionStay(forFirst); });
    if (!live(e.second) || !live(e.first)) return;
    const Collision forSecond = view(false);
    deliverTo(e.second, e.first, hook, [&](Component& c) { enter ? c.OnCollisionEnter(forSecond) : c.OnCollisionStay(forSecond); });
}

}  // namespace engine
