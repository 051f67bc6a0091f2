/*
 * Picks one HUD message per LateUpdate and moves the rest out of view. Awake records each
 * message's resting position, shown() walks the list by rank, and LateUpdate holds banners but
 * shifts other messages from that recorded position.
 */
#include "level/message_slot.h"

#include "level/objective_banner.h"
#include "platform/object/scene_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace game {

void MessageSlot::Awake() {
    mPlaces.clear();
    // A null entry still gets a place, keeping the indexes aligned with `messages`.
    for (const auto& message : messages) mPlaces.push_back(message ? message->anchoredPosition : glm::vec2(0.0f));
}

bool MessageSlot::hasSomethingToSay(const engine::RectTransform& message) const {
    const engine::SceneObject& object = message.gameObject();
    // A finished banner stays active with its text, so pending() is what frees the slot for lower
    // ranks.
    if (const auto* banner = object.getComponent<ObjectiveBanner>()) return banner->pending();
    if (!object.activeInHierarchy()) return false;
    const auto* text = object.getComponent<engine::Text>();
    return !text || !text->text.empty();
}

engine::RectTransform* MessageSlot::shown() const {
    for (const auto& message : messages) {
        if (message && hasSomethingToSay(*message)) return message.get();
    }
    return nullptr;
}

void MessageSlot::LateUpdate() {
    const engine::RectTransform* inSlot = shown();
    for (std::size_t i = 0; i < messages.size() && i < mPlaces.size(); ++i) {
        engine::RectTransform* message = messages[i].get();
        if (!message) continue;
        const bool waits = message != inSlot;
        if (auto* banner = message->gameObject().getComponent<ObjectiveBanner>()) {
            banner->setHeld(waits);
        } else {
            // Computed from the recorded place, not the current one, so offsets do not add up: by
            // default y 50 waits at 2050.
            message->anchoredPosition = mPlaces[i] + (waits ? hiddenOffset : glm::vec2(0.0f));
        }
    }
}

}  // namespace game
