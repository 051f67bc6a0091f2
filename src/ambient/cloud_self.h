#pragma once
// One cloud of a cloud_behav box: a particle-system object that drifts along its own x by `speed`
// every frame and along its own z by `speed` per second of game time, and removes itself (giving its
// slot back to the spawner) once its local position leaves the box in x or z. Its height never
// removes it.
#include <glm/vec3.hpp>

#include "platform/object/component.h"
#include "platform/object/handle.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class cloud_behav;

class cloud_self : public engine::Component {
public:
    // --- editor-set fields ---
    float speed = 0.1f;

    // Inside the box in x and z: 0 < x < clusterx and 0 < z < clusterz. False without a spawner.
    bool space_cluster(const glm::vec3& pos) const;

    void Start() override;
    void Update() override;

private:
    engine::Ref<cloud_behav> cld_behav;
    engine::Ref<engine::ParticleSystem> prt_sys;
    bool mGone = false;
};

}  // namespace game
