#pragma once
// A marker component with no fields and no behaviour; scenes carry it on picture boards.
#include "platform/object/component.h"

namespace game {

class drawtexture : public engine::Component {};

}  // namespace game
