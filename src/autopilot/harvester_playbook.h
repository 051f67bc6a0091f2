#pragma once
// A harvester level, as a player plays it: follow the arrow into the field, harvest lane by lane until
// the harvest is done, park next to the grain truck and unload, then drive home.
#include <vector>

#include "autopilot/field_sweep.h"
#include "autopilot/playbook.h"
#include "platform/object/handle.h"

namespace game::autopilot {

class HarvesterPlaybook : public Playbook {
public:
    void update(PlayContext& play) override;

private:
    void findCrop(PlayContext& play);
    void toField(PlayContext& play);
    void sweep(PlayContext& play);
    void toTruck(PlayContext& play);
    void home(PlayContext& play);
    void report(PlayContext& play);
    bool overCrop(const glm::vec2& position) const;
    bool unloading(const PlayContext& play) const;
    // The active unloading zone nearest `from`, or nothing.
    const engine::SceneObject* nearestTruckZone(PlayContext& play, const glm::vec2& from);

    bool mFound = false;
    WorkArea mCrop;
    int mPlants = 0;
    bool mSweeping = false;
    int mPlans = 0;
    bool mDone = false;
    bool mUnloadStarted = false;
    bool mUnloaded = false;
    // What the progress line showed last.
    struct Shown {
        float progress = -1.0f, threshold = -1.0f, bar = -1.0f;
        int cut = -1;
        bool operator==(const Shown&) const = default;
    };
    Shown mShown;
    bool mTruckZonesFound = false;
    std::vector<engine::Ref<engine::SceneObject>> mTruckZones;  // every one, active or not
};

}  // namespace game::autopilot
