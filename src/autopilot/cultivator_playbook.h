#pragma once
// A cultivator level, as a player plays it: drive to the loose cultivator and attach it, follow the
// arrow to the field and through its entry, work the cells lane by lane until the field is done,
// take the cultivator to the detach zone and detach it, then drive home.
#include <vector>

#include "autopilot/playbook.h"
#include "platform/object/handle.h"

namespace engine {
class SceneObject;
}

namespace game::autopilot {

class CultivatorPlaybook : public Playbook {
public:
    void update(PlayContext& play) override;

private:
    void findField(PlayContext& play);
    void toImplement(PlayContext& play);
    void toField(PlayContext& play);
    void sweep(PlayContext& play);
    void toDetach(PlayContext& play);
    void home(PlayContext& play);
    void report(PlayContext& play);
    std::vector<glm::vec2> openCells() const;
    glm::vec2 fieldCentre();
    const engine::SceneObject* nearestEntry(PlayContext& play, const glm::vec2& from);

    std::vector<engine::Ref<engine::SceneObject>> mCells;
    bool mFound = false;
    std::vector<engine::Ref<engine::SceneObject>> mEntries;  // the field's entries, active or not
    bool mEntriesFound = false;
    glm::vec2 mCentre{0.0f};
    std::size_t mCentreOf = 0;  // the cells standing when mCentre was worked out
    // What the progress line showed last.
    struct Shown {
        float bar = -1.0f;
        int counted = -1, cells = -1;
        bool operator==(const Shown&) const = default;
    };
    Shown mShown;
    bool mAttached = false;
    bool mInField = false;
    bool mDone = false;
    bool mDetached = false;
    int mPlans = 0;  // sweeps and clean-up passes started
    bool mSweeping = false;
};

}  // namespace game::autopilot
