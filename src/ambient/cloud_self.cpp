#include "ambient/cloud_self.h"

#include "ambient/cloud_behav.h"
#include "platform/core/random.h"
#include "platform/graphics/particle_system.h"
#include "platform/object/scene_object.h"
#include "platform/object/transform.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene.h"

namespace game {

bool cloud_self::space_cluster(const glm::vec3& pos) const {
    const cloud_behav* box = cld_behav.get();
    if (!box) return false;
    return pos.x > 0.0f && pos.x < box->clusterx && pos.z > 0.0f && pos.z < box->clusterz;
}

void cloud_self::Start() {
    seedFromRunningTime(*this);
    if (engine::SceneObject* parent = gameObject().parent()) cld_behav = parent->getComponent<cloud_behav>();
    prt_sys = gameObject().getComponent<engine::ParticleSystem>();
    engine::Random& random = *services().random;
    // Drawn whether or not there is a particle system, so every cloud takes the same draws.
    const float size = static_cast<float>(random.range(900, 2500));
    const float roll = static_cast<float>(random.range(1, 270));
    if (prt_sys) {
        prt_sys->startSize = size;
        prt_sys->startRotation = {0.0f, 0.0f, roll};
    }
}

void cloud_self::Update() {
    if (mGone) return;
    // Along x by a fixed step a frame, along z by a step a second: the design of these clouds. The
    // step is in world units along the cloud's own axes (as a translation in its own space), worked
    // out in the spawner's space so that no world matrix is needed.
    engine::Transform& t = transform();
    const glm::vec3 step = t.localRotation() * glm::vec3(speed, 0.0f, speed * runtime().time().deltaTime());
    const glm::vec3 parentScale = t.parent() ? t.parent()->lossyScale() : glm::vec3(1.0f);
    t.setLocalPosition(t.localPosition() + step / parentScale);
    if (space_cluster(transform().localPosition())) return;
    mGone = true;
    if (cloud_behav* box = cld_behav.get()) box->cloudGone();
    gameObject().scene().destroy(gameObject());
}

}  // namespace game
