/*
 * Passes one registry through the platform areas in turn, each adding its own component types.
 * Host calls this before the game's registration and before it builds the scene loader on the same
 * registry; a new area needs its call added here.
 */
#include "register_platform.h"

#include "platform/animation/register_animation.h"
#include "platform/audio/register_audio.h"
#include "platform/graphics/register_graphics.h"
#include "platform/motion/register_motion.h"
#include "platform/physics/register_physics.h"
#include "platform/registry/registry.h"
#include "platform/ui/register_ui.h"
#include "platform/vehicles/register_vehicles.h"

namespace engine {

// One line per area; each area's function sits next to its components.
void registerPlatformComponents(Registry& registry) {
    registerUiComponents(registry);
    registerAudioComponents(registry);
    registerAnimationComponents(registry);
    registerGraphicsComponents(registry);
    registerPhysicsComponents(registry);
    registerVehicleComponents(registry);
    registerMotionComponents(registry);
}

}  // namespace engine
