#pragma once
// The player's actions that change several stored keys at once, each written as one transaction of
// the store: a crash or a killed process finds the store before the action or after it, never with
// the coins taken and the vehicle still locked, or the coins paid and the next level still shut.
namespace engine {
class SettingsStore;
}

namespace game::progress {

// A level cleared: "coins" grows by 50 x `level` (without overflow) and, when "clear" is `level`,
// it becomes `level` + 1. Returns the balance after.
int payClear(engine::SettingsStore& store, int level);

// Vehicle `index` (1 to 4) bought: `balance` less `price` and the vehicle unlocked, together.
void buyVehicle(engine::SettingsStore& store, int index, int balance, int price);

// Vehicle `index` (1 to 4) unlocked by a rewarded video: no coins change.
void unlockVehicle(engine::SettingsStore& store, int index);

// How many coins a `balance` lacks for `price` (0 when it is enough), in a range no stored balance
// can overflow.
long long shortfall(int balance, int price);

}  // namespace game::progress
