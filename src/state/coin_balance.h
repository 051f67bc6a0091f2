#pragma once
// The coin balance in the store. Every change goes through here so that a balance read from a
// tampered or very old file can never wrap around: it saturates at the limits of a stored value.
namespace engine {
class SettingsStore;
}

namespace game::coins {

// The balance plus `change`, kept within the range of a stored whole number.
int balanceAfter(int balance, long long change);

// Adds `change` (negative to spend) to "coins" and returns the new balance.
int add(engine::SettingsStore& store, long long change);

}  // namespace game::coins
