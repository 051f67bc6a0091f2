#pragma once
// A particle effect's settings and play state (dust, spray, sparks, clouds, pickups). The window
// host's renderer simulates and draws the particles from these; headless only the state runs.
//
// It runs on game time. Playing emits for `duration` seconds (forever when `loop`); it counts as
// playing until the last particle emitted would have died. Switching the object on plays it again
// when `playOnAwake` (how the game restarts an effect); switching it off stops and clears it.
#include <glm/vec3.hpp>

#include "platform/assets/asset.h"
#include "platform/core/color.h"
#include "platform/object/component.h"

namespace engine {

struct Material;

class ParticleSystem : public Component {
public:
    // Editor-set.
    float duration = 5.0f;
    bool loop = true;
    bool playOnAwake = true;
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    glm::vec3 startRotation{0.0f};  // degrees about x, y, z
    Color startColor;
    float emissionRate = 10.0f;  // particles per second
    int maxParticles = 1000;
    float gravityModifier = 0.0f;
    float shapeRadius = 1.0f;  // particles start within this radius of the object
    // Size, speed and radius are in the object's scaled space (times its largest world scale), so a
    // scaled-down object, a cloud say, shrinks its particles with it.
    bool scaleWithObject = false;
    // A looping system starts as if it had been playing for a whole lifetime (a cloud is there at once).
    bool prewarm = false;
    AssetRef<Material> material;

    void play();  // from the start; a playing system goes on
    void stop();  // stops emitting; particles already out fade on their own
    void clear() { ++mClearCount; }
    bool isPlaying() const { return mPlaying; }
    bool isEmitting() const { return mEmitting; }
    float time() const { return mTime; }  // seconds since play
    // Bumped by clear() and when the system is switched off, so the renderer drops its particles.
    int clearCount() const { return mClearCount; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool mPlaying = false;
    bool mEmitting = false;
    float mTime = 0.0f;
    float mSinceStop = 0.0f;
    int mClearCount = 0;
};

}  // namespace engine
