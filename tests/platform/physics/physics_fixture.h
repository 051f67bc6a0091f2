#pragma once
// Physics tests read like small experiments: build bodies and colliders in code, step the world one
// fixed step per frame, and read the journal of contact notifications.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/object/component.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/registry/registry.h"
#include "support/scene_harness.h"

namespace physics_test {

// Writes every contact notification it receives as "Receiver kind Other", and runs an optional
// reaction to trigger enters (what game code does in its handlers).
class Journal : public engine::Component {
public:
    std::vector<std::string>* lines = nullptr;
    std::function<void(engine::Collider&)> onEnter;
    std::vector<engine::Collision> collisions;

    void OnTriggerEnter(engine::Collider& other) override {
        note("enter", other);
        if (onEnter) onEnter(other);
    }
    void OnTriggerStay(engine::Collider& other) override { note("stay", other); }
    void OnTriggerExit(engine::Collider& other) override { note("exit", other); }
    void OnCollisionEnter(const engine::Collision& c) override {
        note("hit", *c.collider);
        collisions.push_back(c);
    }
    void OnCollisionStay(const engine::Collision& c) override { note("touch", *c.collider); }

private:
    void note(const char* kind, engine::Collider& other) {
        if (lines) lines->push_back(gameObject().name() + " " + kind + " " + other.gameObject().name());
    }
};

class PhysicsFixture : public testing::Test {
protected:
    PhysicsFixture() { harness.host().setFrameDelta(0.02); }

    engine::Scene& scene() { return harness.scene(); }
    engine::PhysicsWorld& world() { return *harness.host().services().physics; }

    engine::SceneObject& object(const std::string& name, const glm::vec3& position, engine::SceneObject* parent = nullptr) {
        auto& o = scene().createObject(name, parent);
        o.transform().setPosition(position);
        return o;
    }
    engine::BoxCollider& box(engine::SceneObject& o, const glm::vec3& size, bool trigger) {
        auto c = std::make_unique<engine::BoxCollider>();
        c->size = size;
        c->isTrigger = trigger;
        return static_cast<engine::BoxCollider&>(o.addComponent(std::move(c)));
    }
    // A static trigger box with a journal.
    engine::SceneObject& trigger(const std::string& name, const glm::vec3& position, const glm::vec3& size) {
        auto& o = object(name, position);
        box(o, size, true);
        journal(o);
        return o;
    }
    // A body without gravity moving at a constant velocity, with a solid box and a journal.
    engine::Rigidbody& mover(const std::string& name, const glm::vec3& position, const glm::vec3& velocity,
                             const glm::vec3& size = glm::vec3(1.0f)) {
        auto& o = object(name, position);
        auto& rb = o.addComponent<engine::Rigidbody>();
        rb.useGravity = false;
        rb.setVelocity(velocity);
        box(o, size, false);
        journal(o);
        return rb;
    }
    Journal& journal(engine::SceneObject& o) {
        auto& j = o.addComponent<Journal>();
        j.lines = &lines;
        return j;
    }
    // Advances `count` fixed steps and returns the notifications they produced.
    std::vector<std::string> steps(int count) {
        lines.clear();
        harness.frames(count);
        return lines;
    }
    int countOf(const std::vector<std::string>& in, const std::string& line) const {
        return static_cast<int>(std::count(in.begin(), in.end(), line));
    }

    std::vector<std::string> lines;
    testing_support::SceneHarness harness;
};

}  // namespace physics_test
