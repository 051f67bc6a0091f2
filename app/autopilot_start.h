#pragma once
// Starts the built-in autopilot on a runtime. The desktop build links the autopilot's library
// (autopilot_start.cpp); the Android build, which has no command line to ask for it, ships without
// it (autopilot_absent.cpp).
#include <optional>
#include <ostream>

namespace engine {
class Runtime;
}

namespace farmsim {

struct AutopilotRun {
    int level = 0;
    std::optional<double> budgetSeconds;  // the autopilot's own default when not given
    double lingerSeconds = 0.0;           // how long the outcome stays on screen
};

// False when this build has no autopilot.
bool startAutopilot(engine::Runtime& runtime, const AutopilotRun& run, std::ostream& out);

}  // namespace farmsim
