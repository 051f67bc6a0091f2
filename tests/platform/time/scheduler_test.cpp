/*
 * Runs Worker components through a scene one frame at a time and compares a journal of what ran,
 * and in which frame, with an expected list. A Worker method first writes its entry to gJournal,
 * then looks in gActions for something extra to do, which lets a case cancel, schedule or destroy
 * from inside the scheduler's pass. The journal, the actions and gFrame are globals shared with
 * the test body, so they must be set before any Worker runs. The second test checks that a wrong
 * delayed call is reported at once.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/object/component.h"
#include "platform/object/scene_object.h"
#include "platform/registry/registry.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene.h"
#include "support/check_log.h"
#include "support/scene_harness.h"

namespace {

// What the workers did, as "frame name.what", frames counted from the test's first.
std::vector<std::string>* gJournal = nullptr;
// Both tests use this as their loop counter, so it already holds the number of the frame being
// run. It is 0 while a case is being set up.
int gFrame = 0;
// What each method does besides noting itself, keyed "Object.Method".
std::map<std::string, std::function<void(class Worker&)>>* gActions = nullptr;

class Worker : public engine::Component {
public:
    void A() { run("A"); }
    void B() { run("B"); }
    void C() { run("C"); }
    // Takes an argument, so it is registered yet can't be the target of a delayed call by name.
    void Count(int) { run("Count"); }
    // Starting it runs the body up to the co_await straight away. At 60 frames a second the 0.5 s
    // wait is 30 frames, so a start in frame 60 resumes in frame 90.
    engine::Sequence Waits() {
        note("seq start");
        co_await engine::WaitSeconds{0.5};
        note("seq resumed");
    }

private:
    void note(const std::string& what) { gJournal->push_back(std::to_string(gFrame) + " " + gameObject().name() + "." + what); }
    // The entry is written before the action runs, so whatever the action causes appears after it,
    // as "60 X.A" comes before "60 X.seq start".
    void run(const std::string& method) {
        note(method);
        const auto it = gActions->find(gameObject().name() + "." + method);
        if (it != gActions->end()) it->second(*this);
    }
};

// invoke and cancelInvoke refer to methods by these strings, and the tests create the component
// under the name "Worker".
void registerWorker(engine::Registry& r) {
    r.add<Worker>("Worker")
        .method("A", &Worker::A)
        .method("B", &Worker::B)
        .method("C", &Worker::C)
        .method("Count", &Worker::Count)
        .sequence("Waits", &Worker::Waits);
}

// One rule for the scheduler's pass: work cancelled earlier in the pass does not run, and work
// scheduled during the pass runs in a later pass. Each case sets up two workers (X and Y) at frame
// 0, gives some methods an action, and lists what ran, by frame (a call due at 1 s runs in frame 60).
TEST(SchedulerTest, CancellingAndSchedulingDuringAPass) {
    using Setup = std::function<void(Worker & x, Worker & y)>;
    using Actions = std::map<std::string, std::function<void(Worker&)>>;
    struct Case {
        const char* what;
        Setup setup;
        Actions actions;
        // The whole journal in order, so an extra or misplaced entry fails the case just as a
        // missing one does.
        std::vector<std::string> ran;
    };
    // Reaches the other worker from inside an action. The results of find and getComponent are
    // dereferenced unchecked, so the named object must still exist.
    auto objectOf = [](Worker& w, const char* name) -> Worker& { return *w.gameObject().scene().find(name)->getComponent<Worker>(); };
    const Case cases[] = {
        {"due calls run earliest due first, then in the order they were made",
         [](Worker& x, Worker& y) {
             // Made first but runs last: 1.01 s is 60.6 frames, so it waits for frame 61, while
             // the two 1.0 s calls run in frame 60.
             x.invoke("A", 1.01f);
             y.invoke("B", 1.0f);
             x.invoke("C", 1.0f);
         },
         {},
         {"60 Y.B", "60 X.C", "61 X.A"}},
        {"a delayed call cancelled by an earlier call in the same pass does not fire",
         [](Worker& x, Worker& y) {
             // Both calls are due in frame 60, and this one is made first so that its action runs
             // before Y.B has its turn.
             x.invoke("A", 1.0f);
             y.invoke("B", 1.0f);
         },
         {{"X.A", [&](Worker& x) { objectOf(x, "Y").cancelInvoke("B"); }}},
         {"60 X.A"}},
        {"cancelling every call of a component in the pass drops its later ones too",
         [](Worker& x, Worker&) {
             x.invoke("A", 1.0f);
             x.invoke("B", 1.0f);
             // Due in frame 120, inside the 150 frames run, so its absence from the journal shows
             // that it was cancelled too.
             x.invoke("C", 2.0f);
         },
         {{"X.A", [](Worker& x) { x.cancelInvoke(); }}},
         {"60 X.A"}},
        {"a sequence stopped by an earlier call in the pass does not resume",
         [](Worker& x, Worker& y) {
             // The sequence would resume in frame 30, the frame in which X.A is due. X.A runs
             // first even though the sequence was started earlier, so the stop still reaches it in
             // time.
             y.startSequence(y.Waits());
             x.invoke("A", 0.5f);
         },
         {{"X.A", [&](Worker& x) { objectOf(x, "Y").stopAllSequences(); }}},
         {"0 Y.seq start", "30 X.A"}},
        {"a call whose component an earlier call destroyed does not run",
         [](Worker& x, Worker& y) {
             x.invoke("A", 1.0f);
             y.invoke("B", 1.0f);
         },
         {{"X.A", [](Worker& x) { x.gameObject().scene().destroy(*x.gameObject().scene().find("Y")); }}},
         {"60 X.A"}},
        {"a call made during the pass with no delay runs in the next pass",
         [](Worker& x, Worker&) { x.invoke("A", 1.0f); },
         {{"X.A", [](Worker& x) { x.invoke("B", 0.0f); }}},
         {"60 X.A", "61 X.B"}},
        {"a call cancelled and made again during the pass runs in the next pass only",
         [](Worker& x, Worker&) {
             x.invoke("A", 1.0f);
             x.invoke("B", 1.0f);
         },
         {{"X.A",
           [](Worker& x) {
               // Drops the B already due in this pass. The order matters: cancelling after the new
               // invoke would drop that one as well.
               x.cancelInvoke("B");
               x.invoke("B", 0.0f);
           }}},
         {"60 X.A", "61 X.B"}},
        {"a sequence started during the pass runs to its first wait at once and resumes later",
         [](Worker& x, Worker&) { x.invoke("A", 1.0f); },
         {{"X.A", [](Worker& x) { x.startSequence(x.Waits()); }}},
         {"60 X.A", "60 X.seq start", "90 X.seq resumed"}},
        {"a call made by a resumed sequence waits for the next pass",
         [](Worker& x, Worker&) { x.startSequence(x.Waits()); },
         {},
         {"0 X.seq start", "30 X.seq resumed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> journal;
        // A copy, because c is const while gActions points to a map that is not.
        Actions actions = c.actions;
        gJournal = &journal;
        gActions = &actions;
        gFrame = 0;
        // Made anew for each case, so no pending call, sequence or object carries over to the
        // next.
        testing_support::SceneHarness harness(registerWorker);
        auto add = [&](const char* name) -> Worker& {
            auto& object = harness.scene().createObject(name);
            // The cast holds because registerWorker registered Worker under this name; creating it
            // through the registry exercises the registered type.
            return static_cast<Worker&>(object.addComponent(harness.host().registry().create("Worker")));
        };
        Worker& x = add("X");
        Worker& y = add("Y");
        c.setup(x, y);
        // 150 frames are 2.5 s, enough to pass the latest call in the table, due at 2 s.
        for (gFrame = 1; gFrame <= 150; ++gFrame) harness.frames(1);
        EXPECT_EQ(journal, c.ran);
        // Both pointers refer to locals of this iteration, so they must not outlive it.
        gJournal = nullptr;
        gActions = nullptr;
    }
}

// A delayed call by name that cannot work is reported when it is made, not when it comes due: a
// method the type does not register, or one that takes an argument, never runs; a negative delay
// runs in the next pass, as a delay of 0 does.
TEST(SchedulerTest, AWrongDelayedCallIsReportedWhenItIsMade) {
    struct Case {
        const char* what;
        const char* method;
        float delay;
        // A part of the expected message, naming type and method, and for a negative delay its
        // value as well.
        const char* reported;
        std::vector<std::string> ran;
    };
    const Case cases[] = {
        {"a method the type does not have", "Nope", 1.0f, "Worker.Nope, which is no method taking no argument", {}},
        {"a method that takes an argument", "Count", 1.0f, "Worker.Count, which is no method taking no argument", {}},
        {"a negative delay", "A", -2.0f, "Worker.A with a delay of -2", {"1 X.A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> journal;
        std::map<std::string, std::function<void(Worker&)>> actions;
        gJournal = &journal;
        gActions = &actions;
        gFrame = 0;
        testing_support::SceneHarness harness(registerWorker);
        auto& object = harness.scene().createObject("X");
        auto& x = static_cast<Worker&>(object.addComponent(harness.host().registry().create("Worker")));
        testing_support::CheckLog log;
        x.invoke(c.method, c.delay);
        // Checked before any frame has run, so the report can only come from invoke itself.
        EXPECT_TRUE(log.has(c.reported)) << log.text();
        // 90 frames are 1.5 s, past the 1 s delay, so a wrong call that had been queued anyway
        // would have come due by now. The call with delay -2 shows up in frame 1.
        for (gFrame = 1; gFrame <= 90; ++gFrame) harness.frames(1);
        EXPECT_EQ(journal, c.ran);
        gJournal = nullptr;
        gActions = nullptr;
    }
}

}  // namespace
