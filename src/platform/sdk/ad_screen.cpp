/*
 * Turns the ad or form that is up, or else the banners, into rectangles for drawing, and tests
 * presses against the same rectangles. Ads pass through one waiting list: opening appends to it,
 * the front one moves into the shown slot when that is free, and closing empties the slot again.
 * The once-a-frame update runs the countdown before the headless close and then fills an empty
 * slot. Callbacks may open further ads, so the slot is tested again after a close.
 */
#include "ad_screen.h"

#include <algorithm>
#include <cmath>

#include "banner_view.h"

namespace engine::ads {

namespace {

constexpr float kPhoneShortSideDp = 360.0f;  // a phone's screen, across its short side
const glm::vec4 kBannerColor{0.93f, 0.93f, 0.88f, 0.97f};
const glm::vec4 kBannerEdge{0.25f, 0.45f, 0.75f, 1.0f};
const glm::vec4 kPanelColor{0.08f, 0.09f, 0.12f, 1.0f};
const glm::vec4 kOnPanel{0.08f, 0.09f, 0.12f, 0.0f};  // text straight on the panel
const glm::vec4 kDialogColor{0.96f, 0.96f, 0.96f, 1.0f};
const glm::vec4 kButtonColor{0.20f, 0.45f, 0.85f, 1.0f};
const glm::vec4 kQuietButtonColor{0.55f, 0.57f, 0.60f, 1.0f};

// Edges count as inside, so two rectangles that touch share their border.
bool inside(const AdRect& r, const glm::vec2& p) {
    return p.x >= r.min.x && p.y >= r.min.y && p.x <= r.min.x + r.size.x && p.y <= r.min.y + r.size.y;
}

}  // namespace

// Even an ad that can show at once goes through the list, so it can't overtake one already waiting
// when the slot happens to be empty.
void AdScreen::open(ShownAd ad, double now) {
    mWaiting.push_back(std::move(ad));
    if (!mShown) bringUpNext(now);
}

void AdScreen::bringUpNext(double now) {
    if (mWaiting.empty()) return;
    mShown = std::make_unique<ShownAd>(std::move(mWaiting.front()));
    mWaiting.erase(mWaiting.begin());
    // The times restart here, not in open, so an ad that waited still gets its full countdown and
    // its full time on the screen.
    mOpenedAt = now;
    mCountdownDone = false;
    if (mFullScreenListener) mFullScreenListener(true);
    if (mShown->onOpened) mShown->onOpened();
}

void AdScreen::update(double now) {
    if (!mShown) return;
    const bool timed = mShown->kind == ShownKind::Rewarded || mShown->kind == ShownKind::Secondary;
    if (timed && !mCountdownDone && now - mOpenedAt >= mShown->countdown) {
        // Set before the callback and cleared only when the next ad comes up, so the countdown
        // ends once per ad.
        mCountdownDone = true;
        if (mShown->onCountdownEnd) mShown->onCountdownEnd();
    }
    // Tested after the countdown: with both at 1 second the countdown still ends first. With a
    // close time of 1 and a countdown of 5 the ad goes without its countdown callback.
    if (!mInteractive && now - mOpenedAt >= mCloseSeconds) close(mShown->headlessChoice ? mShown->headlessChoice() : true);
    // The next ad comes up in the same frame, timed from this `now`.
    if (!mShown) bringUpNext(now);
}

// The ad leaves the slot before its callbacks run, so onClosed may open another ad at once, and a
// close called from inside it finds nothing to close.
void AdScreen::close(bool accepted) {
    if (!mShown) return;
    std::unique_ptr<ShownAd> closing = std::move(mShown);
    // With ads waiting the listener is not told false, so the host sees no gap between them; it
    // gets true again when the next one comes up.
    if (mFullScreenListener && mWaiting.empty()) mFullScreenListener(false);
    if (closing->onClosed) closing->onClosed(accepted);
}

// A 1080 by 1920 screen gives 1080 / 360 = 3 pixels per dp. Short sides below 360 pixels stay at
// 1.
float AdScreen::densityFor(const glm::vec2& viewport) { return std::max(1.0f, std::min(viewport.x, viewport.y) / kPhoneShortSideDp); }

void AdScreen::bannerRects(const glm::vec2& viewport, std::vector<AdRect>& out) const {
    const float density = densityFor(viewport);
    for (const auto& weak : mBanners) {
        const auto banner = weak.lock();
        if (!banner || !banner->onScreen()) continue;
        // A 320x50 banner at density 3 is 960 by 150 pixels. On a 1080 by 1920 screen, Top then
        // puts its lower left corner at (60, 1770), as y runs up.
        const glm::vec2 size = glm::vec2(banner->size().width, banner->size().height) * density;
        glm::vec2 min{0.0f};
        switch (banner->position()) {
        case AdPosition::TopLeft: min = {0.0f, viewport.y - size.y}; break;
        case AdPosition::TopRight: min = {viewport.x - size.x, viewport.y - size.y}; break;
        case AdPosition::BottomLeft: min = {0.0f, 0.0f}; break;
        case AdPosition::BottomRight: min = {viewport.x - size.x, 0.0f}; break;
        case AdPosition::Top: min = {(viewport.x - size.x) * 0.5f, viewport.y - size.y}; break;
        case AdPosition::Bottom: min = {(viewport.x - size.x) * 0.5f, 0.0f}; break;
        case AdPosition::Center: min = (viewport - size) * 0.5f; break;
        }
        // The full-size rectangle comes first and the label, 2 dp smaller on each side, after it,
        // which leaves a border when they are drawn in order.
        const float edge = 2.0f * density;
        out.push_back({AdRect::Role::Banner, min, size, kBannerEdge, {}, 0.0f});
        out.push_back({AdRect::Role::Label, min + edge, size - 2.0f * edge, kBannerColor,
                       "Test ad " + std::to_string(banner->size().width) + "x" + std::to_string(banner->size().height),
                       std::min(16.0f * density, size.y * 0.45f)});
    }
}

std::vector<AdRect> AdScreen::layout(const glm::vec2& viewport, double now) const {
    std::vector<AdRect> out;
    if (!mShown) {
        bannerRects(viewport, out);
        return out;
    }
    const float density = densityFor(viewport);
    const float text = 18.0f * density;
    if (mShown->kind == ShownKind::ConsentForm) {
        // The game stays visible, dimmed, beneath the dialog.
        out.push_back({AdRect::Role::Panel, {0.0f, 0.0f}, viewport, {0.0f, 0.0f, 0.0f, 0.6f}, {}, 0.0f});
        // Limited by both the screen and a dp size: 1080 by 1920 at density 3 gives min(972, 1260)
        // = 972 wide and min(1728, 750) = 750 high.
        const glm::vec2 size{std::min(viewport.x * 0.9f, 420.0f * density), std::min(viewport.y * 0.9f, 250.0f * density)};
        const glm::vec2 min = (viewport - size) * 0.5f;
        out.push_back({AdRect::Role::Label, min, size, kDialogColor, {}, 0.0f});
        out.push_back(
            {AdRect::Role::Label, {min.x, min.y + size.y * 0.72f}, {size.x, size.y * 0.22f}, kDialogColor, mShown->title, text * 1.1f});
        out.push_back({AdRect::Role::Label,
                       {min.x, min.y + size.y * 0.38f},
                       {size.x, size.y * 0.32f},
                       kDialogColor,
                       "This game and its ad partners would like to use your data to show you ads.",
                       text * 0.8f});
        // The buttons span 6% to 46% and 54% to 94% of the dialog's width, so they never overlap
        // and the margins match.
        const glm::vec2 button{size.x * 0.4f, 44.0f * density};
        const float y = min.y + size.y * 0.08f;
        out.push_back({AdRect::Role::Dismiss, {min.x + size.x * 0.06f, y}, button, kQuietButtonColor, "Not now", text});
        out.push_back({AdRect::Role::Accept, {min.x + size.x * 0.54f, y}, button, kButtonColor, "Accept", text});
        return out;
    }
    out.push_back({AdRect::Role::Panel, {0.0f, 0.0f}, viewport, kPanelColor, {}, 0.0f});
    out.push_back({AdRect::Role::Label, {0.0f, viewport.y * 0.45f}, {viewport.x, viewport.y * 0.2f}, kOnPanel, mShown->title, text * 1.6f});
    out.push_back({AdRect::Role::Label, {0.0f, viewport.y * 0.33f}, {viewport.x, viewport.y * 0.1f}, kOnPanel, mShown->unit, text * 0.8f});
    const bool timed = mShown->kind == ShownKind::Rewarded || mShown->kind == ShownKind::Secondary;
    if (timed) {
        // Rounded up, so 3.8 seconds left reads as 4. The "Reward earned" text follows the flag
        // that update sets, not this number, so it can't appear before the countdown callback is
        // due to run.
        const int left = static_cast<int>(std::ceil(std::max(0.0, mShown->countdown - (now - mOpenedAt))));
        out.push_back({AdRect::Role::Label,
                       {0.0f, viewport.y * 0.2f},
                       {viewport.x, viewport.y * 0.1f},
                       kOnPanel,
                       mCountdownDone ? std::string("Reward earned") : "Reward in " + std::to_string(left) + " s",
                       text});
    }
    const float closeSize = 40.0f * density;
    const float margin = 12.0f * density;
    out.push_back({AdRect::Role::Close,
                   {viewport.x - closeSize - margin, viewport.y - closeSize - margin},
                   {closeSize, closeSize},
                   {0.3f, 0.3f, 0.33f, 1.0f},
                   "X",
                   closeSize * 0.6f});
    return out;
}

// Needs the viewport the layer was drawn with, or the presses miss what the player sees.
bool AdScreen::pointerDown(const glm::vec2& point, const glm::vec2& viewport, double now) {
    const std::vector<AdRect> rects = layout(viewport, now);
    if (!mShown) {
        // A banner takes the taps that land on it.
        return std::any_of(rects.begin(), rects.end(), [&](const AdRect& r) { return inside(r, point); });
    }
    for (const AdRect& r : rects) {
        // Panels and labels match too but have no action, so the search goes on to the buttons
        // that lie over them.
        if (!inside(r, point)) continue;
        if (r.role == AdRect::Role::Close) {
            // Allowed before the countdown ends; the ad's countdown callback then never runs.
            close(true);
            if (!mShown) bringUpNext(now);
            return true;
        }
        if (r.role == AdRect::Role::Accept || r.role == AdRect::Role::Dismiss) {
            close(r.role == AdRect::Role::Accept);
            if (!mShown) bringUpNext(now);
            return true;
        }
    }
    // Reached by a press that hit no button. On a consent form it does nothing, so only its
    // buttons can answer it.
    if (mShown->onClicked && mShown->kind != ShownKind::ConsentForm) mShown->onClicked();
    return true;  // a full-screen ad blocks the game beneath
}

}  // namespace engine::ads
