#pragma once
// The final destination of a level, as the vehicles recognise it: an object tagged or named
// "lastdrive".
#include "platform/object/scene_object.h"

namespace game {

inline constexpr char kLastDrive[] = "lastdrive";

inline bool isLastDrive(const engine::SceneObject& object) { return object.compareTag(kLastDrive) || object.name() == kLastDrive; }

}  // namespace game
