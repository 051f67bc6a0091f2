#include "runtime.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/lifecycle/app_lifecycle.h"
#include "platform/object/component.h"
#include "platform/object/scene_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_loader.h"
#include "runtime_hooks.h"

namespace engine {

namespace {
// Every problem of a rejected file, one per line (a SceneLoadError carries them all).
std::string loadErrorText(const std::exception& e) {
    const auto* scene = dynamic_cast<const SceneLoadError*>(&e);
    if (!scene || scene->problems.empty()) return e.what();
    std::string text;
    for (const std::string& line : scene->problems) text += (text.empty() ? "" : "\n") + line;
    return text;
}
}  // namespace

void Runtime::logLoadError(const std::string& name, const std::string& text) {
    std::size_t start = 0;
    bool first = true;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string line = text.substr(start, end - start);
        log().error(first ? "cannot load scene '" + name + "': " + line : line);
        first = false;
        start = end + 1;
    }
}

Runtime::Runtime(Registry& registry, SceneLoader& loader, Services services)
    : mRegistry(registry),
      mLoader(loader),
      mServices(services),
      mScheduler(*services.log),
      mActive(std::make_unique<Scene>(sceneContext(), "")),
      mPersistent(std::make_unique<Scene>(sceneContext(), "DontDestroyOnLoad")) {
    mActive->goLive();
    mPersistent->goLive();
}

Runtime::~Runtime() {
    for (auto& worker : mWorkers) worker.wait();
    mActive->unload();
    mPersistent->unload();
}

template <class Fn>
void Runtime::forEachWithHook(unsigned hook, Fn&& fn) {
    // Components created during the walk wait a frame (Scene::walkFrameHook).
    for (Scene* scene : {mPersistent.get(), mActive.get()}) scene->walkFrameHook(hook, fn);
}

void Runtime::runPendingStarts() {
    for (Scene* scene : {mPersistent.get(), mActive.get()}) {
        // A component that is off again by now is queued anew when it comes back on.
        for (Component* c : scene->takeStartQueue()) {
            if (c->isActiveAndEnabled()) c->runStart();
        }
    }
}

// The frame, in order. frame.md describes the same steps.
void Runtime::frame(double unscaledDelta) {
    for (RuntimeHooks* h : mHooks) h->onFrameStart(unscaledDelta);
    // In the background a phone's app does no frame work: the game stands exactly where it was.
    if (mServices.lifecycle && mServices.lifecycle->inBackground()) {
        mTime.passInBackground(unscaledDelta);
        for (RuntimeHooks* h : mHooks) h->onFrameComplete();
        return;
    }
    // Under a full-screen ad the game stands too (a scene load asked for waits for its close); the
    // ads' own timers and callbacks go on.
    if (mServices.lifecycle && mServices.lifecycle->coveredByAd()) {
        mTime.passInBackground(unscaledDelta);
        mInFrame = true;
        for (RuntimeHooks* h : mHooks) h->onFrameEnd();
        mInFrame = false;
        return;
    }
    if (mWaitForAsyncReads && mPendingAsync) {
        // Headless runs go faster than a disk: the frame after an asynchronous request waits for its
        // file, so the scene always changes at the end of that frame and a script runs the same way
        // every time.
        while (!mPendingAsync->ready) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    mInFrame = true;
    // 1. Input events were applied by the host before this call; they become this frame's key changes.
    if (mServices.input) mServices.input->beginFrame();
    mTime.beginFrame(unscaledDelta);

    // 2. Fixed steps: FixedUpdate, the physics step, then contacts.
    runFixedSteps();

    // 3. Start of components not yet started, then Update.
    runStartAndUpdate();

    // 4. Delayed calls and timed sequences whose game-time wait has run out.
    mScheduler.tick(mTime.gameClock());

    // 5. LateUpdate, destruction of marked objects, then a requested scene load.
    forEachWithHook(Component::kLateUpdateHook, [](Component& c) {
        if (c.hasStarted()) c.LateUpdate();
    });
    mPersistent->flushDestroyed();
    mActive->flushDestroyed();
    for (RuntimeHooks* h : mHooks) h->onFrameEnd();
    mInFrame = false;
    applyPendingLoad();
    for (RuntimeHooks* h : mHooks) h->onFrameComplete();
    // 6. The windowed host renders after this returns.
}

void Runtime::runFixedSteps() {
    while (mTime.takeFixedStep()) {
        forEachWithHook(Component::kFixedUpdateHook, [](Component& c) {
            if (c.hasStarted()) c.FixedUpdate();
        });
        for (RuntimeHooks* h : mHooks) h->stepPhysics(GameTime::kFixedStep);
        for (RuntimeHooks* h : mHooks) h->dispatchContacts();
    }
    mTime.endFixedSteps();
}

void Runtime::runStartAndUpdate() {
    runPendingStarts();
    // A component switched on by another's Start still starts before its first Update.
    forEachWithHook(Component::kUpdateHook, [](Component& c) {
        if (!c.hasStarted()) c.runStart();
        c.Update();
    });
}

bool Runtime::mustDeferLoads() const { return mInFrame || mSwapping || mEventDepth > 0; }

void Runtime::loadScene(const std::string& name) {
    if (!mustDeferLoads()) {
        loadSceneNow(name);
        return;
    }
    abandonPendingAsync();
    mPendingLoad = name;
}

void Runtime::abandonPendingAsync() {
    // Whoever waits on a replaced load still sees it end.
    if (mPendingAsync) mAbandoned.push_back(std::move(mPendingAsync));
    mPendingAsync.reset();
}

std::shared_ptr<AsyncLoad> Runtime::loadSceneAsync(const std::string& name) {
    auto load = std::make_shared<AsyncLoad>();
    load->sceneName = name;
    SceneLoader& loader = mLoader;
    // The file is read and parsed on a worker; the objects are built on this thread.
    std::erase_if(mWorkers, [](std::future<void>& f) { return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    mWorkers.push_back(std::async(std::launch::async, [load, &loader] {
        try {
            load->document = loader.read(load->sceneName);
        } catch (const std::exception& e) {
            load->error = loadErrorText(e);
        }
        load->progress = 0.9f;
        load->ready = true;
    }));
    mPendingLoad.reset();
    abandonPendingAsync();
    mPendingAsync = load;
    return load;
}

bool Runtime::hasPendingLoad() const { return mPendingLoad.has_value() || mPendingAsync != nullptr; }

void Runtime::applyPendingLoad() {
    std::erase_if(mAbandoned, [&](const std::shared_ptr<AsyncLoad>& load) {
        if (!load->ready) return false;
        load->document.reset();
        load->error = "replaced by a later scene load";
        load->done = true;
        return true;
    });
    if (mPendingLoad) {
        const std::string name = *mPendingLoad;
        mPendingLoad.reset();
        loadSceneNow(name);
        return;
    }
    if (mPendingAsync && mPendingAsync->ready) {
        auto load = std::move(mPendingAsync);
        mPendingAsync.reset();
        if (!load->document) {
            logLoadError(load->sceneName, load->error);
        } else {
            try {
                auto scene = std::make_unique<Scene>(sceneContext(), load->sceneName);
                mLoader.build(*load->document, *scene);
                replaceScene(std::move(scene));
            } catch (const std::exception& e) {
                load->error = loadErrorText(e);
                logLoadError(load->sceneName, load->error);
            }
        }
        load->document.reset();  // the parsed file is not needed once built; the game may keep `load`
        load->progress = 1.0f;
        load->done = true;
    }
}

bool Runtime::loadSceneNow(const std::string& name) {
    if (mustDeferLoads()) {
        // Never swap scenes under a walk or an event in progress: the load waits for its end.
        loadScene(name);
        return true;
    }
    return buildAndReplace(name, [&] { return mLoader.read(name); });
}

bool Runtime::loadSceneFromText(const std::string& name, const std::string& json) {
    return buildAndReplace(name, [&] { return mLoader.parse(name, json, name + ".json"); });
}

bool Runtime::buildAndReplace(const std::string& name, const std::function<std::shared_ptr<SceneDocument>()>& read) {
    try {
        auto document = read();
        auto scene = std::make_unique<Scene>(sceneContext(), name);
        mLoader.build(*document, *scene);
        replaceScene(std::move(scene));
        return true;
    } catch (const std::exception& e) {
        logLoadError(name, loadErrorText(e));
        return false;
    }
}

void Runtime::replaceScene(std::unique_ptr<Scene> scene) {
    // OnDestroy of the old scene and Awake/OnEnable of the new one may ask for another load; swapping
    // again from inside this walk would free the objects it is visiting, so that load is queued.
    mSwapping = true;
    struct SwapEnd {
        bool& flag;
        ~SwapEnd() { flag = false; }
    } swapEnd{mSwapping};
    std::unique_ptr<Scene> old = std::move(mActive);
    mActive = std::move(scene);
    ++mSceneChanges;
    old->unload();
    for (RuntimeHooks* h : mHooks) h->onSceneUnloaded(*old);
    old.reset();
    mScheduler.prune();
    mActive->goLive();
}

const std::string& Runtime::activeSceneName() const { return mActive->name(); }

void Runtime::keepAcrossLoads(SceneObject& object) {
    SceneObject* root = &object;
    if (object.parent()) {
        // Only whole trees move; keeping a child keeps its root, as players' objects expect.
        root = &object.transform().root()->object();
    }
    if (&root->scene() == mPersistent.get()) return;
    root->scene().moveRootTo(*root, *mPersistent);
}

SceneObject* Runtime::find(const std::string& pathOrName) const {
    if (SceneObject* o = mActive->find(pathOrName)) return o;
    return mPersistent->find(pathOrName);
}

void Runtime::quit(int exitCode) {
    mQuitRequested = true;
    mExitCode = exitCode;
    log().info("quit requested");
}

Runtime::EventScope::EventScope(Runtime* runtime) : mRuntime(runtime) {
    if (mRuntime) ++mRuntime->mEventDepth;
}

Runtime::EventScope::~EventScope() {
    if (!mRuntime) return;
    if (--mRuntime->mEventDepth == 0 && !mRuntime->mInFrame && mRuntime->mPendingLoad) mRuntime->applyPendingLoad();
}

void Runtime::addHooks(RuntimeHooks& hooks) { mHooks.push_back(&hooks); }

void Runtime::removeHooks(RuntimeHooks& hooks) { mHooks.erase(std::remove(mHooks.begin(), mHooks.end(), &hooks), mHooks.end()); }

SceneContext Runtime::sceneContext() {
    return SceneContext{*this, mServices, mRegistry, mScheduler, mTime, [this](SceneObject& object) { notifyTransformChanged(object); }};
}

void Runtime::notifyTransformChanged(SceneObject& object) {
    for (RuntimeHooks* h : mHooks) h->onTransformChanged(object);
}

}  // namespace engine
