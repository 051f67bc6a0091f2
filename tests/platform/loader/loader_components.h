#pragma once
// Small components and an asset type that the loader tests set from scene files.
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/assets/asset.h"
#include "platform/core/color.h"
#include "platform/object/component.h"
#include "platform/object/handle.h"
#include "platform/object/transform.h"
#include "platform/registry/registry.h"

namespace loader_test {

struct TestSprite : engine::Asset {};

// One field of every kind, and what it saw when it woke.
class Probe : public engine::Component {
public:
    bool Flag = false;
    int Count = 0;
    float Speed = 0.0f;
    std::string Label;
    glm::vec3 Offset{0.0f};
    engine::Color Tint;
    engine::Ref<engine::SceneObject> Target;
    engine::Ref<engine::Transform> Anchor;
    engine::Ref<Probe> Partner;
    std::vector<engine::Ref<engine::SceneObject>> Points;
    std::vector<int> Numbers;
    engine::AssetRef<TestSprite> Sprite;

    int awakeCount = 0;
    std::string targetAtAwake;  // Target's path when Awake ran ("" if empty)
    void Awake() override;
};

// Counts its frames; the loading tests watch it to see which scene is running.
class Ticker : public engine::Component {
public:
    int updates = 0;
    void Update() override { ++updates; }
};

// Asks for a scene load as soon as it wakes, as a start-up scene might.
class LoadOnAwake : public engine::Component {
public:
    std::string NextScene;
    void Awake() override;
};

class Marker : public engine::Component {};

void registerLoaderTestComponents(engine::Registry& registry);

}  // namespace loader_test
