#include "register_game.h"

#include "platform/registry.h"

namespace game {

void registerGameComponents(engine::Registry& registry) {
    (void)registry;
}

} // namespace game
