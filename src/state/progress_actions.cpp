/*
 * Works out coin balances through balanceAfter and writes keys that belong together with a single
 * setInts call.
 */
#include "state/progress_actions.h"

#include <limits>

#include "platform/store/settings_store.h"
#include "state/coin_balance.h"
#include "state/stored_keys.h"

namespace game::progress {

int payClear(engine::SettingsStore& store, int level) {
    const int balance = coins::balanceAfter(store.getInt(keys::kCoins), static_cast<long long>(level) * keys::kCoinsPerLevel);
    // Clearing level 2 again with "clear" at 5 pays 100 coins and leaves "clear" alone. At the int
    // maximum, level + 1 would overflow.
    if (store.getInt(keys::kClear) == level && level < std::numeric_limits<int>::max()) {
        store.setInts({{keys::kCoins, balance}, {keys::kClear, level + 1}});
    } else {
        store.setInt(keys::kCoins, balance);
    }
    return balance;
}

// The new balance starts from the caller's `balance`, not the stored one, and is not compared with
// `price` here.
void buyVehicle(engine::SettingsStore& store, int index, int balance, int price) {
    store.setInts(
        {{keys::kCoins, coins::balanceAfter(balance, -static_cast<long long>(price))}, {keys::vehicleUnlocked(index), keys::kUnlocked}});
}

void unlockVehicle(engine::SettingsStore& store, int index) { store.setInt(keys::vehicleUnlocked(index), keys::kUnlocked); }

long long shortfall(int balance, int price) {
    // Widened first, since a large price less a negative balance can exceed an int.
    const long long missing = static_cast<long long>(price) - balance;
    return missing > 0 ? missing : 0;
}

}  // namespace game::progress
