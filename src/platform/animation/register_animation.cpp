/*
 * Enters Animator and Animation in the registry, tying each name string to a public field or
 * method. The string is independent of the C++ name: "controller" stands for the member
 * mController, so renaming a member here leaves the registered name as it was.
 */
#include "register_animation.h"

#include "animation.h"
#include "animator.h"
#include "animator_controller.h"
#include "platform/registry/registry.h"

namespace engine {

void registerAnimationComponents(Registry& registry) {
    registry.add<Animator>("Animator")
        .field("controller", &Animator::mController)
        .field("speed", &Animator::speed)
        .field("unscaledTime", &Animator::unscaledTime)
        .method("play", &Animator::play);
    registry.add<Animation>("Animation")
        .field("clip", &Animation::clip)
        .field("clips", &Animation::clips)
        .field("playAutomatically", &Animation::playAutomatically)
        .field("unscaledTime", &Animation::unscaledTime)
        .field("speed", &Animation::speed)
        .method("play", &Animation::play)
        .method("playClip", &Animation::playClip)
        .method("stop", &Animation::stop);
}

}  // namespace engine
