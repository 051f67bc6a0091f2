#pragma once
// A marker component with no fields and no behaviour; scenes carry it on the screen that tells the
// player something went wrong (a level's failed screen).
#include "platform/object/component.h"

namespace game {

class Problem : public engine::Component {};

}  // namespace game
