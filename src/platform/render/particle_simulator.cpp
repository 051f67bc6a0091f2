/*
 * Simulates particles on the CPU and turns them into sprites for drawing. update() keeps a state
 * for each particle system, keyed by its address, and steps the systems it is given: particles
 * age, move and expire, then new ones are emitted. appendSprites() works out size and opacity from
 * each particle's age without changing the state.
 */
#include "particle_simulator.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "platform/graphics/material.h"
#include "platform/graphics/particle_system.h"
#include "platform/object/scene_object.h"

namespace engine {

namespace {

constexpr float kConeHalfAngle = glm::radians(25.0f);
constexpr float kGravity = 9.81f;

// Rises over the first 8% of life and falls over the last 40%: 0.5 at 0.04, 1 from 0.08 to 0.6,
// 0.5 again at 0.8.
float opacityAt(float lifeFraction) {
    const float fadeIn = std::clamp(lifeFraction / 0.08f, 0.0f, 1.0f);
    const float fadeOut = std::clamp((1.0f - lifeFraction) / 0.4f, 0.0f, 1.0f);
    return fadeIn * fadeOut;
}

}  // namespace

void ParticleSimulator::update(const std::vector<ParticleSystem*>& systems, float delta) {
    // Runs before the lookups below: a new system may sit at a dead one's address and would
    // inherit its particles.
    for (auto it = mStates.begin(); it != mStates.end();) {
        it = it->second.system ? std::next(it) : mStates.erase(it);
    }
    for (ParticleSystem* system : systems) {
        State& state = mStates[system];
        if (!state.system) {
            state.system = system;
            // Taken over at the start, so clears from before this state existed do not count as
            // new.
            state.clearCount = system->clearCount();
            if (system->prewarm && system->loop && system->isEmitting()) prewarmState(state, *system);
        }
        step(state, *system, delta);
    }
}

void ParticleSimulator::prewarmState(State& state, ParticleSystem& system) {
    constexpr float kStep = 0.1f;
    // Runs one lifetime in advance, so the effect starts already full: a lifetime of 2 takes about
    // 20 steps.
    for (float t = 0.0f; t < system.startLifetime; t += kStep) step(state, system, kStep);
}

Particle ParticleSimulator::spawn(const ParticleSystem& system) {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const Transform& t = system.transform();
    float scale = 1.0f;
    if (system.scaleWithObject) {
        const glm::vec3 s = glm::abs(t.lossyScale());
        scale = std::max({s.x, s.y, s.z});
    }
    Particle p;
    // A point within the sphere of shapeRadius (cube root keeps the density even).
    const float radius = std::max(system.shapeRadius, 0.0f) * scale * std::cbrt(unit(mRandom));
    const float theta = glm::two_pi<float>() * unit(mRandom);
    // An even height with its matching ring radius spreads directions evenly over the sphere; two
    // even angles would crowd the poles.
    const float z = unit(mRandom) * 2.0f - 1.0f;
    const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
    p.position = t.position() + glm::vec3(ring * std::cos(theta), z, ring * std::sin(theta)) * radius;
    // A direction within the cone around the object's +z.
    const float cone = kConeHalfAngle * std::sqrt(unit(mRandom));
    const float around = glm::two_pi<float>() * unit(mRandom);
    const glm::vec3 local(std::sin(cone) * std::cos(around), std::sin(cone) * std::sin(around), std::cos(cone));
    p.velocity = t.transformDirection(local) * system.startSpeed * scale;
    // The floor keeps appendSprites() from dividing by zero.
    p.lifetime = std::max(system.startLifetime, 0.01f);
    p.size = std::max(system.startSize, 0.0f) * scale;
    p.rotation = system.startRotation.z;
    const Color& c = system.startColor;
    glm::vec4 tint(1.0f);
    if (system.material) tint = {system.material->color.r, system.material->color.g, system.material->color.b, system.material->color.a};
    p.color = glm::vec4(c.r, c.g, c.b, c.a) * tint;
    return p;
}

// New particles come last, so they are first moved and aged in the next step.
void ParticleSimulator::step(State& state, ParticleSystem& system, float delta) {
    if (system.clearCount() != state.clearCount) {
        state.particles.clear();
        state.emitDebt = 0.0f;
        state.clearCount = system.clearCount();
    }
    for (Particle& p : state.particles) {
        p.age += delta;
        // Velocity changes before position, so gravity acts within the same step: 0.1 s at
        // modifier 1 takes 0.981 off the speed and 0.0981 off the height.
        p.velocity.y -= kGravity * system.gravityModifier * delta;
        p.position += p.velocity * delta;
    }
    std::erase_if(state.particles, [](const Particle& p) { return p.age >= p.lifetime; });

    if (!system.isActiveAndEnabled() || !system.isEmitting()) {
        // Living particles play out, but the fraction owed is dropped and does not carry over to a
        // restart.
        state.emitDebt = 0.0f;
        return;
    }
    // Carries fractions between frames: rate 25 over 0.05 s adds 1.25, which emits one and keeps
    // 0.25.
    state.emitDebt += std::max(system.emissionRate, 0.0f) * delta;
    const auto cap = static_cast<std::size_t>(std::max(system.maxParticles, 0));
    while (state.emitDebt >= 1.0f) {
        state.emitDebt -= 1.0f;
        // Debt is paid even at the cap; otherwise it would pile up and burst out once room
        // appeared.
        if (state.particles.size() >= cap) continue;
        state.particles.push_back(spawn(system));
    }
}

void ParticleSimulator::appendSprites(const ParticleSystem& system, std::vector<ParticleSprite>& out) const {
    const auto it = mStates.find(&system);
    if (it == mStates.end()) return;
    for (const Particle& p : it->second.particles) {
        const float life = p.age / p.lifetime;
        glm::vec4 color = p.color;
        color.w *= opacityAt(life);
        // Sprites grow by half over their life, 1.25 times the start size midway.
        out.push_back({p.position, p.size * (1.0f + 0.5f * life), color, glm::radians(p.rotation)});
    }
}

std::size_t ParticleSimulator::particleCount(const ParticleSystem& system) const {
    const auto it = mStates.find(&system);
    return it == mStates.end() ? 0 : it->second.particles.size();
}

std::size_t ParticleSimulator::totalParticles() const {
    std::size_t total = 0;
    for (const auto& [key, state] : mStates) total += state.particles.size();
    return total;
}

}  // namespace engine
