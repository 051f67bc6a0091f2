#include "register_game.h"

#include "ads/register_ads.h"
#include "fieldwork/register_fieldwork.h"
#include "level/register_level.h"
#include "menus/register_menus.h"
#include "platform/registry/registry.h"
#include "state/register_state.h"

namespace game {

void registerGameComponents(engine::Registry& registry) {
    registerAdsComponents(registry);
    registerStateComponents(registry);
    registerMenusComponents(registry);
    registerLevelComponents(registry);
    registerFieldworkComponents(registry);
}

} // namespace game
