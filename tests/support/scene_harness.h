#pragma once
// A small fixture that makes a runtime test read like an experiment: build or load a scene, step
// frames or seconds, change the time scale, and read what happened.
#include <memory>
#include <string>

#include "platform/host/host.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene.h"

namespace testing_support {

class SceneHarness {
public:
    // In-memory store, quiet log, the tests' data folder; `registerExtra` adds test-only components.
    explicit SceneHarness(const engine::Host::RegisterFn& registerExtra = {}, std::string dataRoot = FARMSIM_TEST_DATA);

    engine::Host& host() { return *mHost; }
    engine::Runtime& runtime() { return mHost->runtime(); }
    engine::Scene& scene() { return runtime().activeScene(); }
    engine::GameTime& time() { return runtime().time(); }

    // Loads a scene from JSON text; fails the test if it does not load.
    void loadText(const std::string& json, const std::string& name = "test");
    void frames(int count) { mHost->frames(count); }
    // Advances whole frames until `seconds` of unscaled time have passed.
    void seconds(double seconds);
    void setTimeScale(float scale) { time().setTimeScale(scale); }
    engine::SceneObject& object(const std::string& pathOrName);

private:
    std::unique_ptr<engine::Host> mHost;
};

}  // namespace testing_support
