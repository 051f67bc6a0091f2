/*
 * Draws clips at random on a timer and keeps path movement in step with the clip drawn. The start
 * checks the setup, launches an endless draw sequence and pauses the mover; each draw passes an
 * index to the playback step, which swaps the clip and resumes or pauses the mover. The usable
 * clip count from the setup check bounds the draws.
 */
#include "ambient/random_animation.h"

#include <algorithm>

#include "platform/animation/animation.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/motion/path_follower.h"
#include "platform/object/scene_object.h"
#include "platform/runtime/runtime.h"

namespace game {

bool RandomAnimation::isWalkingClip(int index, bool taggedMove) { return index == 0 || index == 7 || (index == 8 && taggedMove); }

void RandomAnimation::checkSetup() {
    const std::string where = "RandomAnimation on '" + gameObject().path() + "': ";
    engine::Log& log = runtime().log();
    if (!CurrentObj) {
        log.error(where + "no animation player (CurrentObj); it stands still");
        return;
    }
    mMover = CurrentObj->gameObject().getComponent<engine::PathFollower>();
    if (!mMover) log.info(where + "no path mover; it only changes clips");
    const int clipCount = static_cast<int>(allanim.size());
    // With 9 clips, a Rangeel of 12 gives 9; a negative one gives 0, which turns drawing off.
    mUsableClips = std::clamp(Rangeel, 0, clipCount);
    if (mUsableClips == 0) {
        log.error(where + "no clips to draw from (allanim has " + std::to_string(clipCount) + ", Rangeel is " + std::to_string(Rangeel) +
                  "); it keeps its default clip");
    } else if (Rangeel > clipCount) {
        log.error(where + "Rangeel " + std::to_string(Rangeel) + " is more than the " + std::to_string(clipCount) +
                  " clips of allanim; only those are drawn");
    }
}

void RandomAnimation::Start() {
    checkSetup();
    startSequence(LookForSquidward());
    if (engine::PathFollower* mover = mMover.get()) mover->pause();
}

engine::Sequence RandomAnimation::LookForSquidward() {
    for (;;) {
        co_await engine::WaitSeconds{kDrawSeconds};
        // The wait comes before this test, so a skipped draw still yields for the full interval
        // instead of looping without end.
        if (mUsableClips == 0) continue;
        playDrawn(services().random->range(0, mUsableClips));
    }
}

void RandomAnimation::playDrawn(int index) {
    engine::Animation* player = CurrentObj.get();
    if (!player) return;
    const engine::AssetRef<engine::AnimationClip>& clip = allanim[static_cast<std::size_t>(index)];
    // An empty slot in allanim leaves the current clip alone, yet its index still decides below
    // whether the mover walks.
    if (clip) {
        player->clip = clip;
        player->play();
    }
    engine::PathFollower* mover = mMover.get();
    if (!mover) return;
    if (isWalkingClip(index, gameObject().compareTag("move"))) {
        mover->resume();
    } else {
        mover->pause();
    }
}

}  // namespace game
