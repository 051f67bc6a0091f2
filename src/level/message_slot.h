#pragma once
// The level's one place for messages: the tutorial's hint, the good-job message, the objective
// banner and the tutorial's line all stand in the same spot of the HUD, clear of the vehicle, and
// only one of them shows at a time. Each frame the first message of `messages` (highest rank
// first) that has something to say takes the slot; the others wait out of view. A waiting
// objective banner keeps its showing for later (objective_banner.h); the others are moved by
// `hiddenOffset` and come back to their place when their turn comes.
//
// A message has something to say while it is switched on and, when it carries a text, that text
// is not empty; the objective banner while its showing has not run to its end. What switches a
// message on or off, or writes its text, is its owner's business: the slot only decides which one
// is seen.
#include <vector>

#include <glm/vec2.hpp>

#include "platform/object/component.h"
#include "platform/object/handle.h"

namespace engine {
class RectTransform;
}

namespace game {

class MessageSlot : public engine::Component {
public:
    // --- editor-set fields ---
    std::vector<engine::Ref<engine::RectTransform>> messages;  // highest rank first
    glm::vec2 hiddenOffset{0.0f, 2000.0f};                     // reference units, out of view

    void Awake() override;
    void LateUpdate() override;

    // The message in the slot now, or null when none has anything to say.
    engine::RectTransform* shown() const;

private:
    bool hasSomethingToSay(const engine::RectTransform& message) const;
    std::vector<glm::vec2> mPlaces;  // each message's own anchored position
};

}  // namespace game
