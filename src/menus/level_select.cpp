/*
 * Writes the chosen level number to the settings store, the one place the choice is kept. The
 * level buttons all pass through store(), and next() only changes scene.
 */
#include "menus/level_select.h"

#include "platform/runtime/runtime.h"
#include "platform/store/settings_store.h"
#include "state/scene_flow.h"
#include "state/stored_keys.h"

namespace game {

// Opening the list resets the choice, so pressing next straight away leaves level 1 stored.
void levelSelect::Start() { store(1); }

void levelSelect::store(int chosen) { services().prefs->setInt(keys::kLevel, chosen); }

void levelSelect::level1() { store(1); }
void levelSelect::level2() { store(2); }
void levelSelect::level3() { store(3); }
void levelSelect::level4() { store(4); }
void levelSelect::level5() { store(5); }
void levelSelect::level6() { store(6); }
void levelSelect::level7() { store(7); }
void levelSelect::level8() { store(8); }
void levelSelect::level9() { store(9); }

void levelSelect::next() { flow::go(runtime(), flow::Move::OlderListToGarage); }

}  // namespace game
