#pragma once
// A marker component with no fields and no behaviour; scenes carry it beside the tutorial.
#include "platform/object/component.h"

namespace game {

class Tutorial2 : public engine::Component {};

}  // namespace game
