// The test runner's main: tests break platform preconditions on purpose, so a broken check reports
// and returns its safe value here instead of stopping the run as it does in a debug game build.
// A test that wants the stopping behaviour sets the mode itself (inside a death test).
#include <gtest/gtest.h>

#include "platform/core/check.h"

int main(int argc, char** argv) {
    engine::setCheckMode(engine::CheckMode::Report);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
