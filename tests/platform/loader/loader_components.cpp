/*
 * Registers the test components under the type and field names that scene texts use, and defines
 * the Awake methods that record a reference or request the next scene.
 */
#include "loader_components.h"

#include "platform/object/scene_object.h"
#include "platform/runtime/runtime.h"

namespace loader_test {

void Probe::Awake() {
    ++awakeCount;
    // The path is copied as text, so tests can still see what Target was at this moment.
    targetAtAwake = Target ? Target->path() : "";
}

void LoadOnAwake::Awake() { runtime().loadScene(NextScene); }

void registerLoaderTestComponents(engine::Registry& registry) {
    registry.add<Probe>("Probe")
        .field("Flag", &Probe::Flag)
        .field("Count", &Probe::Count)
        .field("Speed", &Probe::Speed)
        .field("Label", &Probe::Label)
        .field("Offset", &Probe::Offset)
        .field("Tint", &Probe::Tint)
        .field("Target", &Probe::Target)
        .field("Anchor", &Probe::Anchor)
        .field("Partner", &Probe::Partner)
        .field("Points", &Probe::Points)
        .field("Numbers", &Probe::Numbers)
        .field("Sprite", &Probe::Sprite);
    registry.add<Ticker>("Ticker");
    registry.add<LoadOnAwake>("LoadOnAwake").field("NextScene", &LoadOnAwake::NextScene);
    registry.add<Marker>("Marker");
}

}  // namespace loader_test
