// The frame walks hold only components that can run, and switching a component off or on, from a
// hook, a contact or a scene's start, gives the same frame as walking every component would.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/object/component.h"
#include "platform/physics/collider.h"
#include "platform/registry/registry.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene.h"
#include "support/scene_harness.h"

namespace {

// Runs a scene one frame at a time and compares the names of the components whose Update ran, in
// order, with an expected list. Walkers append their object's name to one journal, reached through
// this global pointer, which the fixture sets for the life of a test. Tests plant one-shot
// callbacks that switch, add or suspend components while a walk is under way, then compare what
// the following frames note. The scene's own count for the Update walk is checked as well, since a
// component that is skipped but still held would not show in the names.
std::vector<std::string>* gWalkJournal = nullptr;

// Notes its Update; its first Update (or its first trigger contact) runs whatever the test gave it.
class Walker : public engine::Component {
public:
    // Runs in the next Update after it is assigned, so a test can also plant it once frames have
    // already run.
    std::function<void()> onFirstUpdate;
    std::function<void()> onContact;
    void Update() override {
        // Noted before the callback runs, so a Walker that switches itself off here still counts
        // for this frame.
        if (gWalkJournal) gWalkJournal->push_back(gameObject().name());
        // The exchange empties the member before the call, so the callback runs once, and the
        // local keeps it alive while it runs.
        if (auto f = std::exchange(onFirstUpdate, nullptr)) f();
    }
    void OnTriggerEnter(engine::Collider&) override {
        if (auto f = std::exchange(onContact, nullptr)) f();
    }
};

class FrameWalkTest : public testing::Test {
protected:
    FrameWalkTest() : harness([](engine::Registry& r) { r.add<Walker>("Walker"); }) { gWalkJournal = &journal; }
    // Runs before the members are destroyed, so no hook called while the harness goes down can
    // write to the journal.
    ~FrameWalkTest() override { gWalkJournal = nullptr; }

    Walker& add(const std::string& name, bool active = true) {
        auto& o = harness.scene().createObject(name);
        o.setActive(active);
        return o.addComponent<Walker>();
    }
    // Clears the journal first, so the result holds this frame's names only.
    std::vector<std::string> frame() {
        journal.clear();
        harness.frames(1);
        return journal;
    }
    std::size_t walkSize() { return harness.runtime().activeScene().frameWalkSize(engine::Component::kUpdateHook); }

    std::vector<std::string> journal;
    testing_support::SceneHarness harness;
};

using Names = std::vector<std::string>;

TEST_F(FrameWalkTest, SwitchingInAHookMatchesAWalkOverEveryComponent) {
    struct Case {
        const char* what;
        std::function<void(Walker& a, Walker& b, Walker& c)> arrange;  // a, b, c in creation order
        Names firstFrame;
        Names secondFrame;
    };
    const std::vector<Case> cases = {
        {"off ahead of the walk: skipped at once",
         [](Walker& a, Walker&, Walker& c) { a.onFirstUpdate = [&c] { c.gameObject().setActive(false); }; },
         {"A", "B"},
         {"A", "B"}},
        {"on ahead of the walk: runs in the same walk",
         [](Walker& a, Walker&, Walker& c) {
             // C is off when the frame begins; A's turn comes first and switches it on, so the
             // walk still reaches C.
             c.gameObject().setActive(false);
             a.onFirstUpdate = [&c] { c.gameObject().setActive(true); };
         },
         {"A", "B", "C"},
         {"A", "B", "C"}},
        {"on behind the walk: waits for the next frame",
         [](Walker& a, Walker&, Walker& c) {
             // By C's turn the walk has passed A's place, so frame one gives B, C and frame two A,
             // B, C.
             a.gameObject().setActive(false);
             c.onFirstUpdate = [&a] { a.gameObject().setActive(true); };
         },
         {"B", "C"},
         {"A", "B", "C"}},
        {"off and on again ahead of the walk: runs once",
         [](Walker& a, Walker& b, Walker&) {
             a.onFirstUpdate = [&b] {
                 b.setEnabled(false);
                 b.setEnabled(true);
             };
         },
         {"A", "B", "C"},
         {"A", "B", "C"}},
        {"off behind and on again: not twice",
         [](Walker&, Walker& b, Walker& c) {
             // B has already run when C flips it; were it queued again as a newcomer, the frame
             // would read A, B, C, B.
             c.onFirstUpdate = [&b] {
                 b.setEnabled(false);
                 b.setEnabled(true);
             };
         },
         {"A", "B", "C"},
         {"A", "B", "C"}},
        {"switches itself off: its turn is over",
         [](Walker&, Walker& b, Walker&) { b.onFirstUpdate = [&b] { b.setEnabled(false); }; },
         {"A", "B", "C"},
         {"A", "C"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // Each case starts from an empty scene, so Walkers of the case before add no names and do
        // not count in the walk's size.
        harness.loadText(R"({"objects": []})", std::string("walk ") + test.what);
        Walker& a = add("A");
        Walker& b = add("B");
        Walker& c = add("C");
        test.arrange(a, b, c);
        EXPECT_EQ(frame(), test.firstFrame);
        EXPECT_EQ(frame(), test.secondFrame);
        EXPECT_EQ(walkSize(), test.secondFrame.size()) << "only what can run is walked";
    }
}

TEST_F(FrameWalkTest, ComponentsMadeDuringAWalkWaitAFrame) {
    Walker& a = add("A");
    add("B");
    // Unlike an object switched on ahead of the walk, one created during it is left out of that
    // frame, though it comes last in order.
    a.onFirstUpdate = [this] { add("New"); };
    EXPECT_EQ(frame(), (Names{"A", "B"}));
    EXPECT_EQ(frame(), (Names{"A", "B", "New"}));
}

TEST_F(FrameWalkTest, SwitchedOnInAContactItUpdatesInTheSameFrame) {
    harness.loadText(R"({"objects": [
        {"name": "Cell", "components": [{"type": "BoxCollider", "fields": {"isTrigger": true}}]},
        {"name": "Body", "position": [0, 0, 5], "components": [
            {"type": "Rigidbody", "fields": {"useGravity": false}}, {"type": "BoxCollider"}, {"type": "Walker"}]},
        {"name": "Late", "active": false, "components": [{"type": "Walker"}]}]})");
    auto* body = harness.object("Body").getComponent<Walker>();
    body->onContact = [this] { harness.object("Late").setActive(true); };
    // The fixed step is 0.02 s too, so the frame that follows the move holds a step in which the
    // contact can be found.
    harness.host().setFrameDelta(0.02);
    EXPECT_EQ(frame(), (Names{"Body"}));
    harness.object("Body").transform().setPosition({0, 0, 0});
    // The fixed step's contact comes before the frame's Update walk.
    EXPECT_EQ(frame(), (Names{"Body", "Late"}));
}

TEST_F(FrameWalkTest, ObjectsOffInASceneFileJoinTheWalksWhenSwitchedOn) {
    harness.loadText(R"({"objects": [
        {"name": "On", "components": [{"type": "Walker"}]},
        {"name": "Off", "active": false, "components": [{"type": "Walker"}]},
        {"name": "Disabled", "components": [{"type": "Walker", "enabled": false}]}]})");
    EXPECT_EQ(frame(), (Names{"On"}));
    EXPECT_EQ(walkSize(), 1u);
    // Covers both ways of being off: an inactive object and a disabled component on an active one.
    harness.object("Off").setActive(true);
    harness.object("Disabled").getComponent<Walker>()->setEnabled(true);
    EXPECT_EQ(frame(), (Names{"On", "Off", "Disabled"})) << "back in the order of the scene file";
}

// A component that steps out of the Update walk (an animator whose clip has ended) is not called,
// leaves the walk's size, and comes back in its place; switching its object off and on keeps it out.
TEST_F(FrameWalkTest, ASuspendedUpdateStepsOutAndBackInItsPlace) {
    Walker& a = add("A");
    Walker& b = add("B");
    add("C");
    EXPECT_EQ(frame(), (Names{"A", "B", "C"}));
    b.setFrameHookSuspended(engine::Component::kUpdateHook, true);
    EXPECT_EQ(frame(), (Names{"A", "C"}));
    EXPECT_EQ(walkSize(), 2u);
    // Switching on normally puts a component back in the walk; the suspension has to outlast that.
    b.gameObject().setActive(false);
    b.gameObject().setActive(true);
    EXPECT_EQ(frame(), (Names{"A", "C"})) << "switched on again, it stays out";
    // Suspended from within its own Update, and put back by another's: it runs from the next frame.
    b.setFrameHookSuspended(engine::Component::kUpdateHook, false);
    // A notes its name before suspending itself, so it shows in this frame and is missing from the
    // next.
    a.onFirstUpdate = [&] { a.setFrameHookSuspended(engine::Component::kUpdateHook, true); };
    EXPECT_EQ(frame(), (Names{"A", "B", "C"}));
    EXPECT_EQ(frame(), (Names{"B", "C"}));
    a.setFrameHookSuspended(engine::Component::kUpdateHook, false);
    EXPECT_EQ(frame(), (Names{"A", "B", "C"}));
    EXPECT_EQ(walkSize(), 3u);
}

}  // namespace
