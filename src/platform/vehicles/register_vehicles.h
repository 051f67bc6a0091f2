#pragma once
namespace engine {
class Registry;
// The vehicle package's components: the vehicle, its follow camera and the mobile controls.
void registerVehicleComponents(Registry& registry);
}  // namespace engine
