#pragma once
namespace engine {
class Registry;
}
namespace game {
// The field-work components: fields scene files set and methods buttons, delayed calls and the
// console call by name.
void registerFieldworkComponents(engine::Registry& registry);
}  // namespace game
