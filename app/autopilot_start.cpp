/*
 * Copies the run's settings into the autopilot's options and installs it on the runtime; without a
 * budget the options keep their own default.
 */
#include "autopilot_start.h"

#include "autopilot/autopilot.h"

namespace farmsim {

bool startAutopilot(engine::Runtime& runtime, const AutopilotRun& run, std::ostream& out) {
    game::autopilot::AutopilotOptions options;
    options.level = run.level;
    if (run.budgetSeconds) options.budgetSeconds = *run.budgetSeconds;
    options.lingerSeconds = run.lingerSeconds;
    game::autopilot::Autopilot::install(runtime, options, out);
    return true;
}

}  // namespace farmsim
