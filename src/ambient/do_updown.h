#pragma once
// A marker component with no fields and no behaviour; scenes carry it on things that bob up and
// down (the tutorial's beacon arrows, moved by their animator).
#include "platform/object/component.h"

namespace game {

class DoUpdown : public engine::Component {};

}  // namespace game
