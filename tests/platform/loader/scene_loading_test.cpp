// Loading scenes by name through the runtime: synchronous and asynchronous loads, failures that keep
// the current scene, and objects kept across loads.
#include <chrono>
#include <thread>

#include "loader_fixture.h"
#include "platform/core/log.h"
#include "platform/runtime/runtime.h"

namespace loader_test {
namespace {

// Each test drives the runtime by scene name and then checks which scene is active, what the log
// says and how often a Ticker was updated. Most start from a small scene named "old", so a load
// that changed nothing can be told from one that swapped. Synchronous loads are judged right after
// the call, while asynchronous ones need frames to be run before they can end. References into a
// scene hold only while that scene is loaded, so tests that swap scenes look objects up again,
// unless the object was kept.
class SceneLoadingTest : public LoaderTest {
protected:
    // The scene that runs while another loads; its Ticker shows whether it still gets frames.
    Ticker& startOldScene() {
        harness.loadText(R"({"objects": [{"name": "OldThing", "components": [{"type": "Ticker"}]}]})", "old");
        return *object("OldThing").getComponent<Ticker>();
    }

    // Runs frames until the load is done (a bounded wait for the worker thread).
    int framesUntilDone(const engine::AsyncLoad& load, const std::function<void()>& eachFrame = {}) {
        // The load is checked before the callback, so eachFrame sees the state just before a frame
        // and is not called once the load is done. An already finished load gives 0 frames.
        // Running out of time returns normally too, so callers must check load.done themselves.
        int frames = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!load.done && std::chrono::steady_clock::now() < deadline) {
            if (eachFrame) eachFrame();
            harness.frames(1);
            ++frames;
            if (!load.done) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return frames;
    }
};

TEST_F(SceneLoadingTest, SynchronousLoadReplacesTheScene) {
    startOldScene();
    // Taken before the load, because a plain pointer would dangle once the old scene is gone,
    // while this reference can still be asked whether its object exists.
    engine::Ref<engine::SceneObject> old = &object("OldThing");
    ASSERT_TRUE(runtime().loadSceneNow("loader_basic"));
    EXPECT_EQ(runtime().activeSceneName(), "loader_basic");
    EXPECT_FALSE(old) << "objects of the old scene read empty";
    EXPECT_EQ(probe("Crate").Target.get(), &object("Crate/Lid"));
    harness.frames(3);
    // Exactly 3 means the new Ticker started from zero and the load itself gave it no update.
    EXPECT_EQ(object("Ground").getComponent<Ticker>()->updates, 3);
}

TEST_F(SceneLoadingTest, FailedLoadsKeepTheCurrentScene) {
    Ticker& ticker = startOldScene();
    // The names fail for different reasons: the first has a file with an unresolved reference, the
    // second has no file, and the third would lead to a loadable scene but is refused for its
    // form.
    for (const std::string name : {"loader_broken_ref", "no_such_scene", "../scenes/loader_basic", ""}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(runtime().loadSceneNow(name));
        EXPECT_EQ(runtime().activeSceneName(), "old");
    }
    const auto log = harness.host().log().tail().last(10);
    EXPECT_TRUE(anyContains(log,
                            "cannot load scene 'loader_broken_ref': data/scenes/loader_broken_ref.json: "
                            "Canvas/Pause: Probe.Target: no object 'Canvas/Paus'"))
        << joined(log);
    EXPECT_TRUE(anyContains(log, "data/scenes/no_such_scene.json: no such scene")) << joined(log);
    EXPECT_TRUE(anyContains(log, "'../scenes/loader_basic' is not a scene name")) << joined(log);
    // The ticker reference is still good because no load replaced its scene. One frame giving a
    // count of 1 shows that the failed loads neither ran frames nor stopped the old scene.
    harness.frames(1);
    EXPECT_EQ(ticker.updates, 1);
}

TEST_F(SceneLoadingTest, AsynchronousLoadRunsTheOldSceneUntilTheNewOneIsIn) {
    Ticker& ticker = startOldScene();
    const auto load = runtime().loadSceneAsync("loader_basic");
    // Nothing may finish before a frame has run, however fast the worker is; the later check for
    // at least one frame relies on the same rule.
    EXPECT_FALSE(load->done);
    int oldSceneFrames = 0;
    const int frames = framesUntilDone(*load, [&] {
        // Until the swap, the old scene is the active one and has run every frame so far.
        ASSERT_EQ(runtime().activeSceneName(), "old");
        // The callback comes before its frame, so the first call compares 0 with 0 and the second
        // 1 with 1. The assertion above leaves the lambda if the swap has already happened, which
        // keeps this line from reading a destroyed Ticker.
        EXPECT_EQ(ticker.updates, oldSceneFrames);
        ++oldSceneFrames;
    });
    ASSERT_TRUE(load->done);
    EXPECT_GE(frames, 1);
    EXPECT_FLOAT_EQ(load->progress, 1.0f);
    EXPECT_TRUE(load->error.empty()) << load->error;
    EXPECT_EQ(runtime().activeSceneName(), "loader_basic");
    EXPECT_EQ(runtime().find("OldThing"), nullptr);
    EXPECT_EQ(probe("Crate").Target.get(), &object("Crate/Lid"));
    EXPECT_FALSE(runtime().hasPendingLoad());
}

TEST_F(SceneLoadingTest, FailedAsynchronousLoadKeepsTheSceneAndLogs) {
    Ticker& ticker = startOldScene();
    for (const std::string name : {"loader_broken_ref", "no_such_scene"}) {
        SCOPED_TRACE(name);
        const auto load = runtime().loadSceneAsync(name);
        framesUntilDone(*load);
        ASSERT_TRUE(load->done);
        // Progress reaches 1 on failure as well, so it marks the end of a load and not its
        // success; the error text tells the two apart.
        EXPECT_FLOAT_EQ(load->progress, 1.0f);
        EXPECT_FALSE(load->error.empty());
        EXPECT_EQ(runtime().activeSceneName(), "old");
        // A short tail is read in each round, and the name is part of the expected text, so the
        // first failure's message cannot pass for the second's.
        const auto log = harness.host().log().tail().last(2);
        EXPECT_TRUE(anyContains(log, "cannot load scene '" + name + "'")) << joined(log);
    }
    // The waits above ran a number of frames that depends on the worker's timing, so only the
    // difference from here on can be exact.
    const int before = ticker.updates;
    harness.frames(2);
    EXPECT_EQ(ticker.updates, before + 2);
}

TEST_F(SceneLoadingTest, ReplacedAsynchronousLoadStillEnds) {
    startOldScene();
    // This scene would fail by itself with a reference error. The exact text expected below
    // therefore shows that the request ended by being replaced.
    const auto first = runtime().loadSceneAsync("loader_broken_ref");
    const auto second = runtime().loadSceneAsync("loader_basic");
    framesUntilDone(*second);
    // Normally returns at once. It gives the replaced load a bounded chance to end, so one that
    // never finishes fails the checks below instead of hanging.
    framesUntilDone(*first);
    EXPECT_TRUE(first->done);
    EXPECT_EQ(first->error, "replaced by a later scene load");
    EXPECT_TRUE(second->done);
    EXPECT_EQ(runtime().activeSceneName(), "loader_basic");
}

TEST_F(SceneLoadingTest, KeptObjectsSurviveLoads) {
    harness.loadText(R"({"objects": [
        {"name": "Music", "components": [{"type": "Ticker"}, {"type": "Probe", "fields": {"Target": "Level"}}],
         "children": [{"name": "Track"}]},
        {"name": "Level"}]})",
                     "old");
    // The address is kept for comparison after both loads: the same object has to survive, not an
    // equal copy built again.
    engine::SceneObject& music = object("Music");
    runtime().keepAcrossLoads(object("Music/Track"));  // keeping a child keeps its whole tree
    harness.frames(1);
    // One load of each kind, since both ways of swapping scenes must spare the kept tree.
    ASSERT_TRUE(runtime().loadSceneNow("loader_basic"));
    const auto load = runtime().loadSceneAsync("loader_basic");
    framesUntilDone(*load);
    ASSERT_TRUE(load->done);

    EXPECT_EQ(runtime().find("Music"), &music);
    EXPECT_EQ(runtime().find("Music/Track")->parent(), &music);
    EXPECT_EQ(&music.scene(), &runtime().persistentScene());
    EXPECT_FALSE(music.getComponent<Probe>()->Target) << "its reference into the unloaded scene reads empty";
    const int before = music.getComponent<Ticker>()->updates;
    harness.frames(2);
    EXPECT_EQ(music.getComponent<Ticker>()->updates, before + 2) << "it keeps running in the new scene";
    EXPECT_EQ(music.getComponent<Probe>()->awakeCount, 1) << "a kept object does not wake again";
}

TEST_F(SceneLoadingTest, LoadAskedForWhileLoadingWaitsForTheNextFrame) {
    // loader_chain asks for loader_basic from Awake, in the middle of its own load.
    startOldScene();
    // The load succeeds with its own scene active even though a second request arrived midway;
    // that request stays pending and does not cut in.
    ASSERT_TRUE(runtime().loadSceneNow("loader_chain"));
    EXPECT_EQ(runtime().activeSceneName(), "loader_chain");
    EXPECT_TRUE(runtime().hasPendingLoad());
    // A single frame has to be enough here, so there is no waiting loop as for the asynchronous
    // loads.
    harness.frames(1);
    EXPECT_EQ(runtime().activeSceneName(), "loader_basic");
    EXPECT_NE(runtime().find("Ground"), nullptr);
}

}  // namespace
}  // namespace loader_test
