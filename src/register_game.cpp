/*
 * Passes one registry through each game folder's own registration function in turn. A new folder
 * needs its include and its call here, while a new component in a folder listed here is added in
 * that folder's function instead.
 */
#include "register_game.h"

#include "ads/register_ads.h"
#include "air/register_air.h"
#include "ambient/register_ambient.h"
#include "fieldwork/register_fieldwork.h"
#include "level/register_level.h"
#include "menus/register_menus.h"
#include "platform/registry/registry.h"
#include "state/register_state.h"
#include "tutorial/register_tutorial.h"

namespace game {

void registerGameComponents(engine::Registry& registry) {
    registerAdsComponents(registry);
    registerStateComponents(registry);
    registerMenusComponents(registry);
    registerLevelComponents(registry);
    registerFieldworkComponents(registry);
    registerAirComponents(registry);
    registerAmbientComponents(registry);
    registerTutorialComponents(registry);
}

}  // namespace game
