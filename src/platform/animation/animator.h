#pragma once
// A state-machine animator: plays the states of its controller (animator_controller.h). Switching it
// on, or giving it another controller, starts again at the default state; `speed` scales its time.
// It runs on game time, so it slows with the time scale, unless `unscaledTime` is set (screens that
// animate while the game is paused).
#include <string>

#include "clip_playback.h"
#include "platform/object/component.h"

namespace engine {

struct AnimatorController;
class Registry;
void registerAnimationComponents(Registry& registry);

class Animator : public Component {
public:
    // Editor-set.
    float speed = 1.0f;
    bool unscaledTime = false;

    const AssetRef<AnimatorController>& controller() const { return mController; }
    void setController(AssetRef<AnimatorController> controller);
    // Starts a state from its beginning; an unknown name is logged and changes nothing.
    void play(const std::string& state);
    const std::string& currentState() const { return mState; }
    float stateTime() const { return mPlayback.time(); }
    bool isPlaying() const { return mPlayback.isPlaying(); }

    void OnEnable() override;
    void Update() override;

private:
    friend void registerAnimationComponents(Registry&);
    void enter(const std::string& state);

    AssetRef<AnimatorController> mController;
    std::string mState;
    float mStateSpeed = 1.0f;
    ClipPlayback mPlayback;
};

}  // namespace engine
