#pragma once
// `farmsim --validate`: checks every scene and prefab file and reports each problem.
#include "platform/host/host.h"

namespace farmsim {

// Prints one line per problem and a summary; returns 0 when all files are sound, else 1.
int validateData(const engine::HostOptions& options);

}  // namespace farmsim
