#include "register_platform.h"

#include "media/register_media.h"
#include "motion/register_motion.h"
#include "physics/register_physics.h"
#include "registry.h"
#include "ui/register_ui.h"
#include "vehicles/register_vehicles.h"

namespace engine {

// One line per area; each area's function sits next to its components.
void registerPlatformComponents(Registry& registry) {
    registerUiComponents(registry);
    registerMediaComponents(registry);
    registerPhysicsComponents(registry);
    registerVehicleComponents(registry);
    registerMotionComponents(registry);
}

} // namespace engine
