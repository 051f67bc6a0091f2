#pragma once
// Plays one animation clip on an object: advances its time, applies its curves and fires the events
// it passes. Shared by Animator (states of a controller) and Animation (a plain clip player).
#include <vector>

#include "animation_clip.h"
#include "transform_channels.h"

namespace engine {

class Log;
class SceneObject;

class ClipPlayback {
public:
    void start(AssetRef<AnimationClip> clip);
    void stop() { mPlaying = false; }
    bool isPlaying() const { return mPlaying; }
    const AnimationClip* clip() const { return mClip.get(); }
    float time() const { return mTime; }

    // Moves `seconds` on; curves are applied to `root` and its children, events go to `root`'s
    // components. Returns true when a clip that does not loop reached its end in this step.
    bool advance(float seconds, SceneObject& root, Log& log);

private:
    void fireEvents(float from, float to, bool includeFrom, SceneObject& root, Log& log);
    void applyCurves(SceneObject& root, Log& log);

    AssetRef<AnimationClip> mClip;
    float mTime = 0.0f;
    bool mPlaying = false;
    bool mFresh = false;             // nothing sampled since start: events at time 0 are still due
    std::vector<bool> mCurveFailed;  // a curve that cannot be applied is reported once
    TransformChannels mTransforms;
    std::vector<std::size_t> mTransformCurves;  // the curves mTransforms handles
    std::vector<std::size_t> mFieldCurves;      // the others: component fields, and bad transform curves
    std::vector<std::size_t> mSegments;         // per curve: the pair of keys its time was last between
};

}  // namespace engine
