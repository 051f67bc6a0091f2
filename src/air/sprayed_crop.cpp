/*
 * Turns crop tufts from dry to sprayed colour as the helicopter's swath passes over them. Start
 * collects the tufts below this object and sorts them into a ground grid; each Update then raises
 * `wet`, the target, and moves `shown`, the displayed amount, toward it. The two steps share
 * `mTurning`, which holds a tuft's index exactly once while `shown` is below `wet`. Any code that
 * raises `wet` has to keep that list in step.
 */
#include "air/sprayed_crop.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "air/heli_controller.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/object/scene_object.h"
#include "platform/runtime/runtime.h"

namespace game {

namespace {

constexpr float kBinSize = 2.0f;  // metres; a swath spans a handful of bins

// Walks depth first, parent before children, which fixes the tuft order. An inactive child is
// skipped with its whole subtree, and the starting object's own renderer is not collected.
void collectRenderers(engine::Transform& parent, std::vector<engine::MeshRenderer*>& out) {
    for (engine::Transform* child : parent.children()) {
        if (!child->object().activeSelf()) continue;
        if (auto* renderer = child->object().getComponent<engine::MeshRenderer>()) out.push_back(renderer);
        collectRenderers(*child, out);
    }
}

engine::Color mixColor(const engine::Color& a, const engine::Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

// Each tuft's current colour is taken as its dry one, so this has to run before any tinting.
void SprayedCrop::Start() {
    std::vector<engine::MeshRenderer*> renderers;
    collectRenderers(transform(), renderers);
    mTufts.clear();
    mTurning.clear();
    mFinished = false;
    glm::vec2 low(1e9f), high(-1e9f);
    for (engine::MeshRenderer* r : renderers) {
        const glm::vec3 p = r->transform().position();
        Tuft t;
        t.renderer = engine::Ref<engine::MeshRenderer>(r);
        t.ground = {p.x, p.z};
        t.height = p.y;
        t.dry = r->color;
        mTufts.push_back(t);
        low = glm::min(low, t.ground);
        high = glm::max(high, t.ground);
    }
    mBins.clear();
    if (mTufts.empty()) return;
    // Floor, unlike truncation, keeps bins even across zero: tufts from x = -3 to 5 give bins -2
    // to 2, so the origin is -2 and the count 5.
    mBinOrigin = glm::ivec2(glm::floor(low / kBinSize));
    mBinCount = glm::ivec2(glm::floor(high / kBinSize)) - mBinOrigin + 1;
    mBins.assign(static_cast<std::size_t>(mBinCount.x) * static_cast<std::size_t>(mBinCount.y), {});
    for (int i = 0; i < static_cast<int>(mTufts.size()); ++i) {
        const glm::ivec2 b = glm::ivec2(glm::floor(mTufts[i].ground / kBinSize));
        bin(b.x, b.y)->push_back(i);
    }
}

// Takes world bin numbers, not grid offsets, and returns null outside the grid, which the swath
// may overhang.
std::vector<int>* SprayedCrop::bin(int x, int z) {
    const int cx = x - mBinOrigin.x;
    const int cz = z - mBinOrigin.y;
    if (cx < 0 || cz < 0 || cx >= mBinCount.x || cz >= mBinCount.y) return nullptr;
    return &mBins[static_cast<std::size_t>(cz) * static_cast<std::size_t>(mBinCount.x) + static_cast<std::size_t>(cx)];
}

void SprayedCrop::Update() {
    if (mTufts.empty()) return;
    const HeliController* sprayer = Sprayer.get();
    if (sprayer && sprayer->onceTime && !mFinished) {
        // The work is done: the field takes its sprayed look, the tufts still dry with it.
        mFinished = true;
        for (int i = 0; i < static_cast<int>(mTufts.size()); ++i) {
            // Tested before `wet` is overwritten: a tuft with `shown` below `wet` is already in
            // the list and must not enter twice.
            if (mTufts[i].wet < 1.0f && mTufts[i].shown >= mTufts[i].wet) mTurning.push_back(i);
            mTufts[i].wet = 1.0f;
        }
    }
    // wetUnderBooms dereferences `Sprayer` unchecked and relies on this test.
    if (sprayer && sprayer->IsStarted && sprayer->gameObject().activeInHierarchy()) wetUnderBooms();
    fadeTowardWet(runtime().time().deltaTime());
}

void SprayedCrop::wetUnderBooms() {
    const engine::Transform& heli = Sprayer->transform();
    const glm::mat4 toHeli = heli.worldToLocal();
    const glm::mat4 toWorld = heli.localToWorld();
    const glm::vec2 half = SwathSize * 0.5f + glm::vec2(Fringe * 0.5f, 0.0f);
    // The swath's reach on the ground, from its corners at the booms and at its full reach down.
    glm::vec2 low(1e9f), high(-1e9f);
    // All eight corners are needed because a banked or pitched helicopter shifts the lower ones
    // sideways over the ground.
    for (const float x : {-half.x, half.x}) {
        for (const float z : {-half.y, half.y}) {
            for (const float y : {0.0f, -Reach}) {
                const glm::vec4 w = toWorld * glm::vec4(SwathCentre + glm::vec3(x, y, z), 1.0f);
                low = glm::min(low, glm::vec2(w.x, w.z));
                high = glm::max(high, glm::vec2(w.x, w.z));
            }
        }
    }
    const glm::ivec2 first = glm::ivec2(glm::floor(low / kBinSize));
    const glm::ivec2 last = glm::ivec2(glm::floor(high / kBinSize));
    const float fringe = std::max(Fringe, 0.01f);
    for (int bz = first.y; bz <= last.y; ++bz) {
        for (int bx = first.x; bx <= last.x; ++bx) {
            const std::vector<int>* cell = bin(bx, bz);
            if (!cell) continue;
            for (const int i : *cell) {
                Tuft& t = mTufts[static_cast<std::size_t>(i)];
                if (t.wet >= 1.0f) continue;
                const glm::vec3 local = glm::vec3(toHeli * glm::vec4(t.ground.x, t.height, t.ground.y, 1.0f)) - SwathCentre;
                if (local.y > 0.0f || local.y < -Reach || std::abs(local.z) > half.y) continue;
                // Full spray within the booms, thinning over the fringe at their ends.
                const float amount = std::clamp((SwathSize.x * 0.5f + fringe * 0.5f - std::abs(local.x)) / fringe, 0.0f, 1.0f);
                // Spray only accumulates upward, so a fainter later pass changes nothing. With the
                // default sizes, a tuft 3.2 m off the centre line gets 1, one at 3.8 m gets 0.5
                // and one at 4.4 m gets 0.
                if (amount <= t.wet) continue;
                if (t.shown >= t.wet) mTurning.push_back(i);
                t.wet = amount;
            }
        }
    }
}

void SprayedCrop::fadeTowardWet(float delta) {
    if (delta <= 0.0f) return;
    // At the default 0.5 s, a 0.02 s frame adds 0.04, so a full turn takes 25 frames; once
    // finished, tufts already in mid-turn slow to the 2 s rate too.
    const float step = delta / std::max(mFinished ? FinishSeconds : FadeSeconds, 0.01f);
    // The predicate does the fading as well as the removal. The min makes `shown` land exactly on
    // `wet`, which lets the tuft leave the list.
    std::erase_if(mTurning, [&](int i) {
        Tuft& t = mTufts[static_cast<std::size_t>(i)];
        t.shown = std::min(t.wet, t.shown + step);
        tint(t);
        return t.shown >= t.wet;
    });
}

void SprayedCrop::tint(Tuft& tuft) const {
    // Mixes from the stored dry colour, not the current one, so repeated calls do not compound.
    if (engine::MeshRenderer* r = tuft.renderer.get()) r->color = mixColor(tuft.dry, SprayedColor, tuft.shown);
}

std::vector<float> SprayedCrop::sprayedAmounts() const {
    std::vector<float> out;
    out.reserve(mTufts.size());
    for (const Tuft& t : mTufts) out.push_back(t.shown);
    return out;
}

}  // namespace game
