#pragma once
// A cloud spawner: keeps a box of sky filled with drifting clouds. The box runs from 0 to
// (clusterx, clustery, clusterz) in the spawner's local space. At scene start the box is filled
// anywhere; afterwards one cloud enters at x = 10 every `spawn_interval` seconds of game time while
// fewer than `cloud_count_max` exist. Each cloud (cloud_self) removes itself when it leaves the box.
//
// The templates are objects of the scene (kept switched off) carrying a cloud_self and a particle
// system; a copy is switched on as it is placed.
#include <glm/vec3.hpp>

#include "platform/object/component.h"
#include "platform/object/handle.h"
#include "platform/object/scene_object.h"

namespace game {

class cloud_behav : public engine::Component {
public:
    // --- editor-set fields ---
    engine::Ref<engine::SceneObject> cloud_1;
    engine::Ref<engine::SceneObject> cloud_2;
    engine::Ref<engine::SceneObject> cloud_3;
    float clusterx = 0.0f;
    float clustery = 0.0f;
    float clusterz = 0.0f;
    int cloud_count_max = 10;
    int cloud_count_cur = 0;  // clouds alive now
    int spawn_interval = 3;   // seconds between timed spawns

    // Makes one cloud if fewer than the maximum exist: mode 1 anywhere in the box, mode 0 at the
    // entry side (x = 10).
    void spawn_cloud(int mode);
    glm::vec3 start_cloud_pos(int mode);
    // Re-arms the timed spawn after `spawn_interval` seconds.
    engine::Sequence spawn_cldwn();
    // A cloud that left the box gives its slot back.
    void cloudGone() { --cloud_count_cur; }

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    bool checkSetup();

    bool spawn = true;  // a timed spawn is due
    engine::Ref<engine::SceneObject> new_cloud;
    bool mUsable = false;  // box and at least one template are there
};

// Seeds the shared generator from the milliseconds since the application started, as the spawner
// does when it loads and each cloud when it starts.
void seedFromRunningTime(engine::Component& component);

}  // namespace game
