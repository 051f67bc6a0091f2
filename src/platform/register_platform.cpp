#include "register_platform.h"

#include "registry.h"

namespace engine {

// One line per area; each area's function sits next to its components.
void registerPlatformComponents(Registry& registry) {
    (void)registry;
}

} // namespace engine
