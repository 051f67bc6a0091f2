#pragma once
// The frame driver: runs one frame in the documented order (see frame.md), owns the active scene and
// the persistent one, and carries out scene loads by name.
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/scene_context.h"
#include "platform/time/game_time.h"
#include "platform/time/scheduler.h"
#include "run_state.h"
#include "services.h"

namespace engine {

class Component;
class Registry;
class Scene;
class SceneLoader;
class SceneObject;
class RuntimeHooks;
struct AsyncLoad;
struct SceneDocument;

class Runtime {
public:
    Runtime(Registry& registry, SceneLoader& loader, Services services);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // One frame of `unscaledDelta` seconds.
    void frame(double unscaledDelta);

    // Scene loading by name. A synchronous load takes effect at the end of the frame that asked for it
    // (at once when no frame is running); an asynchronous one reads the file in the background and
    // replaces the scene at the end of the first frame after it is ready, while the current one runs on.
    void loadScene(const std::string& name);
    std::shared_ptr<AsyncLoad> loadSceneAsync(const std::string& name);
    // Loads now, outside any frame (hosts, the console, tests). False, with the reason logged, if the
    // scene cannot be loaded; the current scene then stays.
    bool loadSceneNow(const std::string& name);
    // Builds a scene from JSON text (tests and tools); same rules as a file.
    bool loadSceneFromText(const std::string& name, const std::string& json);
    const std::string& activeSceneName() const;
    Scene& activeScene() { return *mActive; }
    // What every scene of this runtime is made with (a scratch scene of a check, too).
    SceneContext sceneContext();
    Scene& persistentScene() { return *mPersistent; }
    // Counts the active scene's replacements: what a frame kept of the scene before (a renderer's
    // history) is stale once this moves.
    std::uint64_t sceneChanges() const { return mSceneChanges; }
    bool hasPendingLoad() const;
    // Headless runners: an asynchronous load's file is always read by the start of the next frame
    // (the frame waits for it), so the scene changes at the end of that frame, every run alike.
    void setWaitForAsyncReads(bool wait) { mWaitForAsyncReads = wait; }

    // Keeps a root object (and its children) alive across scene loads.
    void keepAcrossLoads(SceneObject& object);
    // The first object with this name or path in the loaded scenes (active scene first).
    SceneObject* find(const std::string& pathOrName) const;

    void quit(int exitCode = 0);
    bool quitRequested() const { return mQuitRequested; }
    int exitCode() const { return mExitCode; }

    GameTime& time() { return mTime; }
    const GameTime& time() const { return mTime; }
    Scheduler& scheduler() { return mScheduler; }
    Registry& registry() { return mRegistry; }
    SceneLoader& loader() { return mLoader; }
    Services& services() { return mServices; }
    // Class-wide state of the game for this run: kept across scene loads, fresh for every runtime.
    RunState& runState() { return mRunState; }
    Log& log() const { return *mServices.log; }

    // Events that reach components from outside the frame (UI input, console calls) run inside one of
    // these: a scene load they ask for waits until the scope ends, so the caller never runs on in a
    // component its own load destroyed.
    class EventScope {
    public:
        explicit EventScope(Runtime* runtime);
        ~EventScope();
        EventScope(const EventScope&) = delete;
        EventScope& operator=(const EventScope&) = delete;

    private:
        Runtime* mRuntime;
    };

    void addHooks(RuntimeHooks& hooks);
    void removeHooks(RuntimeHooks& hooks);
    void notifyTransformChanged(SceneObject& object);
    bool inFrame() const { return mInFrame; }

private:
    template <class Fn>
    void forEachWithHook(unsigned hook, Fn&& fn);
    void runPendingStarts();
    void runFixedSteps();
    void runStartAndUpdate();
    void applyPendingLoad();
    void replaceScene(std::unique_ptr<Scene> scene);
    bool mustDeferLoads() const;
    bool buildAndReplace(const std::string& name, const std::function<std::shared_ptr<SceneDocument>()>& read);
    void abandonPendingAsync();
    void logLoadError(const std::string& name, const std::string& problems);

    Registry& mRegistry;
    SceneLoader& mLoader;
    Services mServices;
    GameTime mTime;
    Scheduler mScheduler;
    RunState mRunState;  // before the scenes: it outlives them
    std::unique_ptr<Scene> mActive;
    std::unique_ptr<Scene> mPersistent;
    std::vector<RuntimeHooks*> mHooks;
    std::optional<std::string> mPendingLoad;
    std::shared_ptr<AsyncLoad> mPendingAsync;
    std::vector<std::shared_ptr<AsyncLoad>> mAbandoned;  // replaced by a later load; marked done once read
    std::vector<std::future<void>> mWorkers;             // file reads of asynchronous loads
    bool mInFrame = false;
    int mEventDepth = 0;
    bool mSwapping = false;  // inside replaceScene: a load asked for now waits for the end of the next frame
    bool mQuitRequested = false;
    bool mWaitForAsyncReads = false;
    int mExitCode = 0;
    std::uint64_t mSceneChanges = 0;
};

}  // namespace engine
