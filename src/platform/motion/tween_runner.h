#pragma once
// Runs the tweens of one object (see tween.h): one rotation to local Euler angles and one look-at at
// most, each replaced by the next of its kind. Added to the object by the first tween.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/object/component.h"

namespace engine {

class TweenRunner : public Component {
public:
    void startRotation(const glm::quat& localTarget, float seconds);
    void startLookAt(const glm::vec3& worldPoint, float seconds);
    void cancel();
    bool running() const { return mRotate.active || mLook.active; }

    void Update() override;

private:
    struct Track {
        bool active = false;
        float elapsed = 0.0f;
        float duration = 0.0f;
        glm::quat from{1, 0, 0, 0};
        glm::quat to{1, 0, 0, 0};  // rotation: local target
        glm::vec3 point{0.0f};     // look-at: world point
    };
    static float eased(const Track& t);

    Track mRotate;
    Track mLook;
};

}  // namespace engine
