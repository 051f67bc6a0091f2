#pragma once
// A harness with the game's components for the ambient tests, and a look into its log.
#include <string>

#include <gtest/gtest.h>

#include "support/scene_harness.h"

namespace ambient_testing {

class AmbientFixture : public testing::Test {
protected:
    AmbientFixture();

    // Whether a line containing `text` was written to the log.
    bool logged(const std::string& text);
    template <class T>
    T& component(const std::string& path) {
        T* found = harness.object(path).getComponent<T>();
        if (!found) throw std::runtime_error("no such component on '" + path + "'");
        return *found;
    }

    testing_support::SceneHarness harness;
};

}  // namespace ambient_testing
