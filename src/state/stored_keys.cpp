/*
 * Builds numbered settings keys by appending the index, so 3 gives "gadi3" or "level3".
 */
#include "state/stored_keys.h"

namespace game::keys {

std::string vehicleUnlocked(int index) { return "gadi" + std::to_string(index); }

std::string starRating(int index) { return std::string(kLevel) + std::to_string(index); }

}  // namespace game::keys
