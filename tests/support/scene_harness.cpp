/*
 * Wraps a host with a fixed random seed and turns failed loads and lookups into test failures or
 * exceptions.
 */
#include "support/scene_harness.h"

#include <cmath>

#include <gtest/gtest.h>

#include "platform/core/log.h"

namespace testing_support {

SceneHarness::SceneHarness(const engine::Host::RegisterFn& registerExtra, std::string dataRoot) {
    engine::HostOptions options;
    options.dataRoot = std::move(dataRoot);
    options.echoLog = false;
    options.seed = 1;
    mHost = std::make_unique<engine::Host>(options, registerExtra);
}

void SceneHarness::loadText(const std::string& json, const std::string& name) {
    const bool loaded = runtime().loadSceneFromText(name, json);
    if (!loaded) {
        const auto lines = mHost->log().tail().last(1);
        // FAIL returns from this function only; the calling test goes on.
        FAIL() << "scene did not load: " << (lines.empty() ? std::string("?") : lines.front());
    }
}

void SceneHarness::seconds(double seconds) {
    // Rounds up to whole frames. The small subtraction keeps rounding noise from adding one: at
    // 1/60 s a frame, 0.5 s is 30 frames, not 31.
    const int count = static_cast<int>(std::ceil(seconds / mHost->frameDelta() - 1e-9));
    frames(count);
}

engine::SceneObject& SceneHarness::object(const std::string& pathOrName) {
    engine::SceneObject* o = runtime().find(pathOrName);
    if (!o) throw std::runtime_error("no object '" + pathOrName + "'");
    return *o;
}

}  // namespace testing_support
