#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/object/component.h"
#include "platform/registry/registry.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/runtime_hooks.h"
#include "platform/scene/scene.h"
#include "platform/time/scheduler.h"
#include "support/scene_harness.h"

namespace {

// Points at the running fixture's journal. It is null outside a LifecycleTest, and note() then
// drops the entry.
std::vector<std::string>* gJournal = nullptr;

// Logs every hook it receives, with its object's name.
class Recorder : public engine::Component {
public:
    int calls = 0;
    void Awake() override { note("Awake"); }
    void OnEnable() override { note("OnEnable"); }
    void OnDisable() override { note("OnDisable"); }
    void Start() override { note("Start"); }
    void FixedUpdate() override { note("FixedUpdate"); }
    void Update() override { note("Update"); }
    void LateUpdate() override { note("LateUpdate"); }
    void OnDestroy() override { note("OnDestroy"); }
    void Ping() {
        ++calls;
        note("Ping");
    }
    // The delay counts in game time, so at a time scale of 0.1 this Ping takes 5 real seconds.
    void Later() { invoke("Ping", 0.5f); }
    // Each wait suspends the coroutine for one second of game time, so the three notes show how
    // far it got: "seq one" after 1 s and "seq two" after 2 s.
    engine::Sequence TwoWaits() {
        note("seq begin");
        co_await engine::WaitSeconds{1.0};
        note("seq one");
        co_await engine::WaitSeconds{1.0};
        note("seq two");
    }

private:
    void note(const std::string& what) {
        if (gJournal) gJournal->push_back(gameObject().name() + "." + what);
    }
};

// The strings are what invoke and callMethod look for. TwoWaits goes in through sequence() because
// it returns a coroutine that has to be run over several frames.
void registerRecorder(engine::Registry& r) {
    r.add<Recorder>("Recorder").method("Ping", &Recorder::Ping).method("Later", &Recorder::Later).sequence("TwoWaits", &Recorder::TwoWaits);
}

class LifecycleTest : public testing::Test {
protected:
    LifecycleTest() : harness(registerRecorder) { gJournal = &journal; }
    // This body runs before the members are destroyed, so hooks that fire while the harness is
    // torn down find a null journal and log nothing.
    ~LifecycleTest() override { gJournal = nullptr; }

    // Creates the component through the registry, by name. Under an active parent, or none, Awake
    // and OnEnable are already in the journal when this returns.
    Recorder& addRecorder(const std::string& name, engine::SceneObject* parent = nullptr) {
        auto& o = harness.scene().createObject(name, parent);
        auto c = harness.host().registry().create("Recorder");
        return static_cast<Recorder&>(o.addComponent(std::move(c)));
    }
    // Hands back the entries and leaves the journal empty, so a call whose result is ignored
    // serves to drop what setup logged.
    std::vector<std::string> take() { return std::exchange(journal, {}); }

    std::vector<std::string> journal;
    testing_support::SceneHarness harness;
};

TEST_F(LifecycleTest, FirstFramesRunInTheDocumentedOrder) {
    addRecorder("A");
    EXPECT_EQ(take(), (std::vector<std::string>{"A.Awake", "A.OnEnable"}));
    // A frame of 0.02 s is as long as one fixed step, so the second frame holds exactly one
    // FixedUpdate.
    harness.host().setFrameDelta(0.02);
    harness.frames(2);
    // Frame 1: fixed steps skip components that have not started; Start, Update, LateUpdate.
    // Frame 2: FixedUpdate first.
    EXPECT_EQ(take(), (std::vector<std::string>{"A.Start", "A.Update", "A.LateUpdate", "A.FixedUpdate", "A.Update", "A.LateUpdate"}));
}

// Notes the runtime's own steps of the frame in the same journal as the components' hooks.
class StepRecorder : public engine::RuntimeHooks {
public:
    explicit StepRecorder(std::vector<std::string>& journal) : mJournal(journal) {}
    double lastDelta = -1.0;
    std::function<void()> atNextStep;  // runs inside the next fixed step, once
    void onFrameStart(double unscaledDelta) override {
        lastDelta = unscaledDelta;
        mJournal.push_back("frame start");
    }
    void stepPhysics(float) override {
        mJournal.push_back("physics step");
        if (atNextStep) std::exchange(atNextStep, {})();
    }
    void dispatchContacts() override { mJournal.push_back("contacts"); }
    void onFrameEnd() override { mJournal.push_back("frame end"); }
    void onFrameComplete() override { mJournal.push_back("frame complete"); }

private:
    std::vector<std::string>& mJournal;
};

// One frame holds every step of frame.md in its order: the frame's start, the fixed step (FixedUpdate,
// the physics step, contacts), Start before Update, the due delayed call, LateUpdate, the removal
// of what was destroyed, the frame's end, then its completion.
TEST_F(LifecycleTest, OneFrameRunsEveryStepInTheWrittenOrder) {
    StepRecorder steps(journal);
    harness.runtime().addHooks(steps);
    harness.host().setFrameDelta(0.02);
    auto& old = addRecorder("Old");
    auto& gone = addRecorder("Gone");
    harness.frames(1);
    old.invoke("Ping", 0.0f);
    gone.invoke("Ping", 0.0f);  // destroyed before it is due: never runs
    addRecorder("New");
    harness.scene().destroy(gone.gameObject());
    take();
    harness.frames(1);
    EXPECT_EQ(take(), (std::vector<std::string>{"frame start", "Old.FixedUpdate", "physics step", "contacts", "New.Start", "Old.Update",
                                                "New.Update", "Old.Ping", "Old.LateUpdate", "New.LateUpdate", "Gone.OnDisable",
                                                "Gone.OnDestroy", "frame end", "frame complete"}));
    harness.runtime().removeHooks(steps);
}

// The rules of frame.md that a single frame does not show, one case each.
TEST_F(LifecycleTest, TheFramesRulesHoldOneByOne) {
    StepRecorder steps(journal);
    harness.runtime().addHooks(steps);
    auto& a = addRecorder("A");
    harness.frames(1);

    // The start of a frame sees the delta as given; the game's time step is capped at 0.333 s.
    harness.host().setFrameDelta(2.0);
    harness.frames(1);
    EXPECT_DOUBLE_EQ(steps.lastDelta, 2.0);
    EXPECT_FLOAT_EQ(harness.time().deltaTime(), engine::GameTime::kMaxFrameDelta);
    harness.host().setFrameDelta(1.0 / 60.0);

    // Switching an object off ends its timed sequences; its delayed calls wait and still run.
    a.invoke("Ping", 0.5f);
    a.startSequence(a.TwoWaits());
    harness.frames(1);
    a.gameObject().setActive(false);
    harness.seconds(1.0);
    a.gameObject().setActive(true);
    harness.seconds(1.5);
    const auto events = take();
    EXPECT_EQ(std::count(events.begin(), events.end(), "A.Ping"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "A.seq one"), 0);

    // A requested scene load takes effect after the frame's end and before its completion.
    steps.atNextStep = [&] { harness.runtime().loadScene("render_sway"); };
    harness.host().setFrameDelta(0.02);
    harness.frames(1);
    const auto loadFrame = take();
    ASSERT_FALSE(loadFrame.empty());
    EXPECT_EQ(loadFrame.back(), "frame complete");
    EXPECT_NE(std::find(loadFrame.begin(), loadFrame.end(), "A.OnDestroy"), loadFrame.end()) << "the old scene unloaded";
    EXPECT_LT(std::find(loadFrame.begin(), loadFrame.end(), "frame end"), std::find(loadFrame.begin(), loadFrame.end(), "A.OnDestroy"));
    harness.runtime().removeHooks(steps);
}

TEST_F(LifecycleTest, SwitchingOffStopsHooksAndSwitchingOnWakesOnce) {
    auto& rec = addRecorder("A");
    auto& child = addRecorder("Child", &rec.gameObject());
    harness.frames(1);
    take();
    // Switching off the parent reaches the child through the hierarchy, parent first. The child's
    // own flag stays on, which is why it comes back with the parent below.
    rec.gameObject().setActive(false);
    EXPECT_EQ(take(), (std::vector<std::string>{"A.OnDisable", "Child.OnDisable"}));
    EXPECT_FALSE(child.gameObject().activeInHierarchy());
    EXPECT_TRUE(child.gameObject().activeSelf());
    harness.frames(3);
    EXPECT_TRUE(take().empty());
    // Only OnEnable is logged: Awake and Start belong to the first time and are not repeated.
    rec.gameObject().setActive(true);
    EXPECT_EQ(take(), (std::vector<std::string>{"A.OnEnable", "Child.OnEnable"}));
}

TEST_F(LifecycleTest, AnInactiveObjectWakesWhenFirstSwitchedOn) {
    auto& parent = harness.scene().createObject("P");
    parent.setActive(false);
    // Under an inactive parent even Awake is held back, so the new component logs nothing until
    // the parent is switched on.
    addRecorder("A", &parent);
    EXPECT_TRUE(take().empty());
    parent.setActive(true);
    EXPECT_EQ(take(), (std::vector<std::string>{"A.Awake", "A.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrame) {
    auto& rec = addRecorder("A");
    engine::Ref<Recorder> ref(&rec);
    engine::Ref<engine::SceneObject> objectRef(&rec.gameObject());
    harness.frames(1);
    take();
    // The request is only noted here; the object and its components go when the next frame ends,
    // and until then a Ref to them still reads true.
    harness.scene().destroy(rec.gameObject());
    EXPECT_TRUE(ref) << "still readable until the frame ends";
    harness.frames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(objectRef);
    EXPECT_EQ(harness.scene().find("A"), nullptr);
    const auto events = take();
    ASSERT_GE(events.size(), 2u);
    // Just the last two entries are compared, since the object may still log its usual frame hooks
    // before it goes.
    EXPECT_EQ(events[events.size() - 2], "A.OnDisable");
    EXPECT_EQ(events.back(), "A.OnDestroy");
}

// Takes a Ref to another component in its own OnDestroy, after that one has gone.
class LateRefWitness : public engine::Component {
public:
    engine::Component* target = nullptr;
    bool* refReadEmpty = nullptr;
    // The answer is written through a pointer to the test's own variable, because the witness
    // itself is gone by the time the test can look.
    void OnDestroy() override { *refReadEmpty = !engine::Ref<engine::Component>(target); }
};

// Objects and components make their life token only when a Ref first asks for it: a Ref taken for
// the first time after destroy was asked still goes empty at the end of the frame, and one taken
// after the target died reads empty at once.
TEST_F(LifecycleTest, RefsTakenLateFollowTheirTargetsLife) {
    auto& rec = addRecorder("A");
    bool refReadEmpty = false;
    auto& witness = rec.gameObject().addComponent<LateRefWitness>();  // dies after `rec`
    witness.target = &rec;
    witness.refReadEmpty = &refReadEmpty;
    harness.frames(1);
    harness.scene().destroy(rec.gameObject());
    // These are the first Refs taken to either target, after destroy was asked but before the
    // frame ends, so they read true now and empty after the next frame.
    engine::Ref<Recorder> late(&rec);
    engine::Ref<engine::SceneObject> lateObject(&rec.gameObject());
    EXPECT_TRUE(late);
    EXPECT_TRUE(lateObject);
    harness.frames(1);
    EXPECT_TRUE(refReadEmpty) << "a Ref taken after its target died must read empty";
    EXPECT_FALSE(late);
    EXPECT_FALSE(lateObject);
}

TEST_F(LifecycleTest, DelayedCallsAndSequencesFollowGameTime) {
    struct Case {
        float scale;
        double secondsToFirst;  // unscaled seconds after which the delayed call has fired
    };
    // At scale 0.1 the 0.5 s delay needs 0.5 / 0.1 = 5 unscaled seconds.
    for (const Case c : {Case{1.0f, 0.5}, Case{0.1f, 5.0}}) {
        SCOPED_TRACE(c.scale);
        auto& rec = addRecorder("R" + std::to_string(c.scale));
        harness.frames(1);
        harness.setTimeScale(c.scale);
        rec.Later();
        // Nine tenths of the wait is 0.45 s of game time in both cases, so nothing may have fired
        // yet.
        harness.seconds(c.secondsToFirst * 0.9);
        EXPECT_EQ(rec.calls, 0);
        // The extra 0.02 s is a little more than one frame of 1/60 s, so the call is not missed by
        // rounding at the boundary.
        harness.seconds(c.secondsToFirst * 0.1 + 0.02);
        EXPECT_EQ(rec.calls, 1);
    }
}

TEST_F(LifecycleTest, TimeScaleZeroHoldsCallsSequencesAndFixedSteps) {
    auto& rec = addRecorder("A");
    harness.frames(1);
    take();
    rec.Later();
    rec.startSequence(rec.TwoWaits());
    // Both the delayed call and the sequence are already started when time stops, so this checks
    // that pending work is held and not merely that new work is refused.
    harness.setTimeScale(0.0f);
    harness.seconds(10);
    auto events = take();
    EXPECT_EQ(std::count(events.begin(), events.end(), "A.FixedUpdate"), 0);
    EXPECT_EQ(std::count(events.begin(), events.end(), "A.Ping"), 0);
    EXPECT_EQ(std::count(events.begin(), events.end(), "A.seq one"), 0);
    EXPECT_EQ(std::count(events.begin(), events.end(), "A.seq begin"), 1);
    // Ten seconds at 60 frames a second give about 600 updates; 500 leaves room.
    EXPECT_GT(std::count(events.begin(), events.end(), "A.Update"), 500) << "frames keep running";
    harness.setTimeScale(1.0f);
    // 2.1 s of game time covers the 0.5 s call and both waits of 1 s.
    harness.seconds(2.1);
    events = take();
    EXPECT_EQ(std::count(events.begin(), events.end(), "A.Ping"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "A.seq two"), 1);
}

TEST_F(LifecycleTest, FixedStepsScaleWithTime) {
    auto& rec = addRecorder("A");
    harness.frames(1);
    // At full speed one second holds 1 / 0.02 = 50 fixed steps; at a tenth it holds 0.1 s of game
    // time and so 5. The frame run beforehand matters, because a component that has not started
    // would miss its first step.
    for (const auto& [scale, expected] : {std::pair{1.0f, 50}, std::pair{0.1f, 5}}) {
        take();
        harness.setTimeScale(scale);
        harness.seconds(1.0);
        const auto events = take();
        EXPECT_EQ(std::count(events.begin(), events.end(), "A.FixedUpdate"), expected) << scale;
    }
    (void)rec;
}

TEST_F(LifecycleTest, SequenceEndsWithItsComponent) {
    auto& rec = addRecorder("A");
    harness.frames(1);
    // Calling a name registered as a sequence starts it on the component.
    engine::callMethod(rec, "TwoWaits", engine::MethodArg::none(), harness.host().log());
    // 1.1 s lets the first wait pass. The 3 s after the destroy would be enough for the second, so
    // a missing "seq two" means the sequence was dropped along with its component.
    harness.seconds(1.1);
    harness.scene().destroy(rec.gameObject());
    harness.seconds(3);
    const auto events = take();
    EXPECT_EQ(std::count(events.begin(), events.end(), "A.seq one"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "A.seq two"), 0);
    EXPECT_EQ(harness.runtime().scheduler().runningSequences(), 0u);
}

TEST_F(LifecycleTest, CopiesPointAtTheirOwnParts) {
    auto& original = harness.scene().createObject("Template");
    original.setTag("Bale");
    auto& part = harness.scene().createObject("Part", &original);
    part.transform().setLocalPosition({0, 1, 0});
    addRecorder("Inner", &original);
    harness.frames(1);
    // Drops the original's Awake and OnEnable, so the entries checked at the end come from the
    // copy alone.
    take();
    auto& copy = harness.scene().instantiate(original, {5, 0, 0}, engine::quatFromEuler({0, 90, 0}));
    EXPECT_EQ(copy.tag(), "Bale");
    EXPECT_EQ(copy.transform().childCount(), 2u);
    // Part sits on the y axis of its parent, so the quarter turn about y leaves its height at 1.
    EXPECT_NEAR(copy.transform().find("Part")->position().y, 1.0f, 1e-5f);
    EXPECT_NEAR(copy.transform().position().x, 5.0f, 1e-5f);
    EXPECT_EQ(take(), (std::vector<std::string>{"Inner.Awake", "Inner.OnEnable"}));
}

// A component with no frame hooks of its own (a trigger cell, say) leaves the frame walks after its first
// frame; one that updates stays in them.
TEST_F(LifecycleTest, ComponentsWithoutFrameHooksLeaveTheWalks) {
    struct Quiet : engine::Component {};
    auto& quietObject = harness.scene().createObject("Quiet");
    auto& quiet = quietObject.addComponent<Quiet>();
    auto& rec = addRecorder("A");
    harness.host().setFrameDelta(0.02);
    // The first frame starts both components and the second runs after the quiet one has left the
    // walks. It must still count as started.
    harness.frames(2);
    for (unsigned hook : {engine::Component::kFixedUpdateHook, engine::Component::kUpdateHook, engine::Component::kLateUpdateHook}) {
        EXPECT_FALSE(harness.scene().inFrameWalk(hook, quiet)) << hook;
        EXPECT_TRUE(harness.scene().inFrameWalk(hook, rec)) << hook;
    }
    EXPECT_TRUE(quiet.hasStarted());
}

TEST_F(LifecycleTest, CallByNameChecksTheArgument) {
    auto& rec = addRecorder("A");
    auto& log = harness.host().log();
    EXPECT_TRUE(engine::callMethod(rec, "Ping", engine::MethodArg::none(), log));
    EXPECT_FALSE(engine::callMethod(rec, "Nope", engine::MethodArg::none(), log));
    // Ping takes no argument, so passing one is refused, as is an unknown name. Neither refused
    // call reaches the method, and the count stays at 1.
    EXPECT_FALSE(engine::callMethod(rec, "Ping", engine::MethodArg::ofInt(3), log));
    EXPECT_EQ(rec.calls, 1);
}

}  // namespace

namespace {

// The defaults are what a new slot starts with, which is how the test tells a fresh runtime from a
// used one.
struct RunFlags {
    bool done = false;
    int count = 0;
};

// Class-wide state lives on the runtime: made once on first use, kept across scene loads, and fresh
// for every runtime (so no test resets it by hand).
TEST(RunStateTest, OneSlotPerTypeKeptAcrossLoadsAndFreshPerRuntime) {
    {
        testing_support::SceneHarness harness;
        auto& flags = harness.runtime().runState().get<RunFlags>();
        EXPECT_FALSE(flags.done);
        flags.done = true;
        // Goes through a second get() on purpose: the count and the address check below show that
        // both calls reach the same slot.
        ++harness.runtime().runState().get<RunFlags>().count;
        EXPECT_EQ(&harness.runtime().runState().get<RunFlags>(), &flags) << "one slot per type";
        harness.loadText(R"({"objects": []})", "Other");
        EXPECT_TRUE(harness.runtime().runState().get<RunFlags>().done) << "kept across the load";
        EXPECT_EQ(harness.runtime().runState().get<int>(), 0) << "another type, another slot";
    }
    // The first harness and its runtime ended with the block above, so the flags set there must
    // not show up in this one.
    testing_support::SceneHarness next;
    EXPECT_FALSE(next.runtime().runState().get<RunFlags>().done);
    EXPECT_EQ(next.runtime().runState().get<RunFlags>().count, 0);
}

}  // namespace
