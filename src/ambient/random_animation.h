#pragma once
// Brings an animal (any animated figure) to life: every 3.5 s of game time it plays a clip drawn at
// random from the first `Rangeel` of `allanim`. When the animal also follows a path (a PathFollower
// on the object of `CurrentObj`), it walks only while a walking clip plays: clips 0 and 7, and 8 on an
// object tagged "move". It starts standing, playing its default clip.
#include <vector>

#include "platform/assets/asset.h"
#include "platform/object/component.h"
#include "platform/object/handle.h"

namespace engine {
class Animation;
class PathFollower;
struct AnimationClip;
}  // namespace engine

namespace game {

class RandomAnimation : public engine::Component {
public:
    static constexpr double kDrawSeconds = 3.5;

    // --- editor-set fields ---
    engine::Ref<engine::Animation> CurrentObj;  // the animal's clip player
    std::vector<engine::AssetRef<engine::AnimationClip>> allanim;
    int Rangeel = 0;  // clips 0 .. Rangeel - 1 take part in the draw

    // Whether drawing clip `index` sets the animal walking.
    static bool isWalkingClip(int index, bool taggedMove);
    engine::Sequence LookForSquidward();

    void Start() override;

private:
    // Checks the setup once; what cannot work is logged and left out.
    void checkSetup();
    void playDrawn(int index);

    engine::Ref<engine::PathFollower> mMover;
    int mUsableClips = 0;  // Rangeel cut to the clips there are
};

}  // namespace game
