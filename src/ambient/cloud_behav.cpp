#include "ambient/cloud_behav.h"

#include <cmath>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene.h"

namespace game {

void seedFromRunningTime(engine::Component& component) {
    const double milliseconds = std::abs(component.runtime().time().realtimeSinceStartup() * 1000.0);
    component.services().random->seed(static_cast<unsigned>(static_cast<long long>(milliseconds)));
}

void cloud_behav::Awake() { seedFromRunningTime(*this); }

bool cloud_behav::checkSetup() {
    const std::string where = "cloud_behav on '" + gameObject().path() + "': ";
    if (!(clusterx > 0.0f && clustery > 0.0f && clusterz > 0.0f)) {
        runtime().log().error(where + "no cloud box (clusterx, clustery and clusterz must be above 0); no clouds");
        return false;
    }
    if (!cloud_1 && !cloud_2 && !cloud_3) {
        runtime().log().error(where + "no cloud templates (cloud_1, cloud_2, cloud_3); no clouds");
        return false;
    }
    if (!cloud_1 || !cloud_2 || !cloud_3) {
        runtime().log().error(where + "a cloud template is missing; the others stand in for it");
    }
    return true;
}

void cloud_behav::Start() {
    mUsable = checkSetup();
    // One call more than the maximum: the box starts full, and the extra call does nothing.
    for (int i = 0; i < cloud_count_max + 1; ++i) spawn_cloud(1);
}

void cloud_behav::Update() {
    if (!spawn) return;
    startSequence(spawn_cldwn());
    spawn = false;
    spawn_cloud(0);
}

engine::Sequence cloud_behav::spawn_cldwn() {
    co_await engine::WaitSeconds{static_cast<double>(spawn_interval)};
    spawn = true;
}

glm::vec3 cloud_behav::start_cloud_pos(int mode) {
    engine::Random& random = *services().random;
    const float x = mode == 1 ? random.range(1.0f, clusterx) : 10.0f;
    const float y = random.range(1.0f, clustery);
    const float z = random.range(1.0f, clusterz);
    return {x, y, z};
}

void cloud_behav::spawn_cloud(int mode) {
    if (!mUsable || cloud_count_cur >= cloud_count_max) return;
    const int pick = services().random->range(1, 4);
    // A missing template gives way to the next one there (checkSetup made sure there is one).
    const engine::Ref<engine::SceneObject> templates[] = {cloud_1, cloud_2, cloud_3};
    engine::SceneObject* original = nullptr;
    for (int i = 0; i < 3 && !original; ++i) original = templates[(pick - 1 + i) % 3].get();
    engine::Transform& origin = original->transform();
    engine::SceneObject& copy = gameObject().scene().instantiate(*original, origin.position(), origin.rotation());
    new_cloud = &copy;
    copy.transform().setParent(&transform(), true);
    // The copy keeps the template's size in the world, as it keeps its place and turn (a copy made at
    // the root would otherwise take its local scale as its world scale).
    copy.transform().setLocalScale(origin.lossyScale() / transform().lossyScale());
    copy.transform().setLocalPosition(start_cloud_pos(mode));
    copy.setActive(true);
    ++cloud_count_cur;
}

}  // namespace game
