/*
 * Sets a clock-driven texture offset on a list of renderers, using the speed and count fixed at
 * the start.
 */
#include "ambient/scrollall.h"

#include <algorithm>

#include "platform/graphics/material.h"
#include "platform/graphics/renderer.h"
#include "platform/runtime/runtime.h"

namespace game {

void scrollall::Start() {
    scrollSpeed = kScrollSpeed;
    lengthofrend = static_cast<int>(quadRenderer.size());
}

void scrollall::Update() {
    // Worked out afresh each frame, not accumulated: at 2 s v is 31.
    const float v = static_cast<float>(runtime().time().gameClock()) * scrollSpeed;
    const auto count = std::min(static_cast<std::size_t>(std::max(lengthofrend, 0)), quadRenderer.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (engine::Renderer* renderer = quadRenderer[i].get()) renderer->material().mainTextureOffset = {0.0f, v};
    }
}

}  // namespace game
