#pragma once
// A harness with the loader test components, and shortcuts to build scene text and read problems.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "loader_components.h"
#include "platform/assets/assets.h"
#include "platform/object/scene_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_loader.h"
#include "support/scene_harness.h"

namespace loader_test {

class LoaderTest : public testing::Test {
protected:
    LoaderTest() : harness(registerLoaderTestComponents) { harness.host().assets().add<TestSprite>("Leaf"); }

    engine::SceneLoader& loader() { return harness.host().loader(); }
    engine::Runtime& runtime() { return harness.runtime(); }
    engine::SceneObject& object(const std::string& path) { return harness.object(path); }
    Probe& probe(const std::string& path) {
        Probe* p = object(path).getComponent<Probe>();
        if (!p) throw std::runtime_error("no Probe on '" + path + "'");
        return *p;
    }

    // Every problem of a scene text, built into a scratch scene as a load would; empty if it loads.
    std::vector<std::string> problemsOf(const std::string& json, const std::string& file = "case.json") {
        try {
            const auto document = loader().parse("case", json, file);
            engine::Scene scratch(runtime().sceneContext(), "case");
            loader().build(*document, scratch);
        } catch (const engine::SceneLoadError& e) {
            return e.problems;
        }
        return {};
    }

    testing_support::SceneHarness harness;
};

// True if one of the lines contains `fragment`.
inline bool anyContains(const std::vector<std::string>& lines, const std::string& fragment) {
    for (const std::string& line : lines) {
        if (line.find(fragment) != std::string::npos) return true;
    }
    return false;
}

inline std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += line + "\n";
    return out;
}

}  // namespace loader_test
