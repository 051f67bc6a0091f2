#pragma once
// The coin balance's arithmetic. Every change of it goes through here so that a balance read from a
// tampered or very old file can never wrap around: it saturates at the limits of a stored value.
namespace game::coins {

// The balance plus `change`, kept within the range of a stored whole number.
int balanceAfter(int balance, long long change);

}  // namespace game::coins
