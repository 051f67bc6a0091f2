#pragma once
// A transport level, as a player plays it: follow the guide arrow along the course, through the
// checkpoints and clear of the barriers, to the final destination.
#include <vector>

#include "autopilot/playbook.h"
#include "platform/object/handle.h"

namespace engine {
class SceneObject;
}

namespace game::autopilot {

class TransportPlaybook : public Playbook {
public:
    void update(PlayContext& play) override;

private:
    std::vector<engine::Ref<engine::SceneObject>> mCheckpoints;
    bool mFound = false;
    int mPassed = 0;
};

}  // namespace game::autopilot
