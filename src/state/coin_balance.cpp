/*
 * Adds a coin change in long long arithmetic and clamps the sum to the limits of an int.
 */
#include "coin_balance.h"

#include <algorithm>
#include <limits>

namespace game::coins {

int balanceAfter(int balance, long long change) {
    constexpr long long kLow = std::numeric_limits<int>::min();
    constexpr long long kHigh = std::numeric_limits<int>::max();
    change = std::clamp(change, kLow - kHigh, kHigh - kLow);  // keeps the sum below from overflowing
    // 2147483647 plus 50 is cut back to 2147483647.
    return static_cast<int>(std::clamp(static_cast<long long>(balance) + change, kLow, kHigh));
}

}  // namespace game::coins
