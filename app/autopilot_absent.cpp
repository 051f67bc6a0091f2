// The Android build's stand-in: the library it ships holds no autopilot.
#include "autopilot_start.h"

namespace farmsim {

bool startAutopilot(engine::Runtime&, const AutopilotRun&, std::ostream&) { return false; }

}  // namespace farmsim
