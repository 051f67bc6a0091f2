#pragma once
// CPU particles for the scene's particle systems (particle_system.h holds their settings and play
// state). Each system's particles live in world space: they leave the object along its +z within a
// 25-degree cone, from a random point within `shapeRadius`, and fall with `gravityModifier` x g.
// They fade in quickly and out over the last part of their life, and grow a little as they age.
//
// The simulation follows game time, so a paused game freezes its dust and sparks too. A system
// that is destroyed or cleared loses its particles.
#include <cstdint>
#include <map>
#include <random>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/object/handle.h"

namespace engine {

class ParticleSystem;

struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 1.0f;
    float rotation = 0.0f;  // degrees, in the picture plane
    glm::vec4 color{1.0f};
};

// What the particle pass draws for one particle.
struct ParticleSprite {
    glm::vec3 position{0.0f};
    float size = 1.0f;
    glm::vec4 color{1.0f};
    float rotation = 0.0f;  // radians
};

class ParticleSimulator {
public:
    explicit ParticleSimulator(std::uint32_t seed = 7) : mRandom(seed) {}

    // Advances every given system by `delta` seconds and forgets systems that are gone.
    void update(const std::vector<ParticleSystem*>& systems, float delta);
    // The live particles of one system as sprites (empty if it has none).
    void appendSprites(const ParticleSystem& system, std::vector<ParticleSprite>& out) const;
    std::size_t particleCount(const ParticleSystem& system) const;
    std::size_t totalParticles() const;

private:
    struct State {
        Ref<ParticleSystem> system;
        std::vector<Particle> particles;
        float emitDebt = 0.0f;  // particles owed by the emission rate, carried between frames
        int clearCount = 0;
    };
    void step(State& state, ParticleSystem& system, float delta);
    void prewarmState(State& state, ParticleSystem& system);
    Particle spawn(const ParticleSystem& system);

    std::map<const ParticleSystem*, State> mStates;
    std::mt19937 mRandom;
};

}  // namespace engine
