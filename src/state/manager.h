#pragma once
// Put on a scene to start it with sound and game time running, whatever the previous scene left
// (a level paused at time scale 0, a muted listener). Its fields are scene data nothing reads.
#include <string>

#include "platform/object/component.h"

namespace game {

class manager : public engine::Component {
public:
    // --- editor-set fields ---
    int car = 0;
    std::string levelname;

    void Start() override;
};

}  // namespace game
