/*
 * Runs the full-screen ads one at a time and places the banners shown when there is none. open()
 * queues an ad, bringUpNext() makes the front one current, update() runs its countdown and
 * headless close, and close() ends it and reports how. close() doesn't start the next ad itself;
 * its callers here do so afterwards, with the current time. layout() gives the rectangles for the
 * present state, and at() tests presses against that same list, so a press meets what is laid out.
 * The `now` values must come from one clock, because they are compared with the opening time.
 */
#include "ad_screen.h"

#include <algorithm>
#include <cmath>

#include "ad_creative.h"
#include "banner_view.h"

namespace engine::ads {

namespace {

constexpr float kPhoneShortSideDp = 360.0f;  // a phone's screen, across its short side
const glm::vec4 kCloseColor{0.22f, 0.23f, 0.27f, 0.9f};
const glm::vec4 kButtonColor{0.20f, 0.45f, 0.85f, 1.0f};
const glm::vec4 kQuietButtonColor{0.55f, 0.57f, 0.60f, 1.0f};

std::string bannerName(const BannerView& banner) {
    return "banner " + std::to_string(banner.size().width) + "x" + std::to_string(banner.size().height) + " (" + banner.unit() + ")";
}

// Words for a hit, chosen by the ad kind and the part touched. A part without its own wording
// falls back to the name of the whole form or ad.
std::string roleName(ShownKind kind, AdRect::Role role) {
    if (kind == ShownKind::ConsentForm) {
        switch (role) {
        case AdRect::Role::Accept: return "the consent form's Accept button";
        case AdRect::Role::Refuse: return "the consent form's Do not consent button";
        case AdRect::Role::Dismiss: return "the consent form's Not now button";
        default: return "the consent form";
        }
    }
    const std::string ad = std::string("the full-screen ") + shownKindName(kind) + " ad";
    return role == AdRect::Role::Close ? ad + "'s close button" : ad;
}

}  // namespace

const char* shownKindName(ShownKind kind) {
    switch (kind) {
    case ShownKind::Interstitial: return "interstitial";
    case ShownKind::Rewarded: return "rewarded";
    case ShownKind::AppOpen: return "app-open";
    case ShownKind::Secondary: return "secondary";
    case ShownKind::ConsentForm: return "consent form";
    }
    return "?";
}

// Goes through the queue even when nothing is up, so ads appear in the order they were opened.
// With a free screen, onOpened runs inside this call.
void AdScreen::open(ShownAd ad, double now) {
    mWaiting.push_back(std::move(ad));
    if (!mShown) bringUpNext(now);
}

void AdScreen::bringUpNext(double now) {
    if (mWaiting.empty()) return;
    // The ad, its start time and the countdown flag are set before any callback, so an open() made
    // from onOpened finds the screen taken and only queues.
    mShown = std::make_unique<ShownAd>(std::move(mWaiting.front()));
    mWaiting.erase(mWaiting.begin());
    mOpenedAt = now;
    mCountdownDone = false;
    // Told true for each ad, also when one follows another without a false in between.
    if (mFullScreenListener) mFullScreenListener(true);
    if (mShown->onOpened) mShown->onOpened();
}

void AdScreen::update(double now) {
    if (!mShown) return;
    // The secondary network's video is timed too, although layout() shows countdown text only for
    // a rewarded one.
    const bool timed = mShown->kind == ShownKind::Rewarded || mShown->kind == ShownKind::Secondary;
    if (timed && !mCountdownDone && now - mOpenedAt >= mShown->countdown) {
        // Set before the callback so that it runs once per ad. An ad opened at 10.0 with a 5
        // second countdown reaches this at the first update from 15.0 on.
        mCountdownDone = true;
        if (mShown->onCountdownEnd) mShown->onCountdownEnd();
    }
    // Comes after the countdown step, so when both fall due in the same update the countdown's end
    // is reported before the close. An interactive screen doesn't close by time, and without a
    // headlessChoice the answer is a plain Closed.
    if (!mInteractive && mCloseSeconds && now - mOpenedAt >= *mCloseSeconds)
        close(mShown->headlessChoice ? mShown->headlessChoice() : Closing::Closed);
    // Also covers an onClosed callback that called open(): that call has already brought up the
    // front of the queue, so mShown is set and nothing more is started.
    if (!mShown) bringUpNext(now);
}

void AdScreen::close(Closing how) {
    if (!mShown) return;
    // Takes the ad out before the callbacks: a nested close() returns at once, a nested open() can
    // show the next ad, and the closing ad lives until its onClosed has returned.
    std::unique_ptr<ShownAd> closing = std::move(mShown);
    // With another ad waiting, the listener isn't told false, so it sees one unbroken full-screen
    // period across queued ads.
    if (mFullScreenListener && mWaiting.empty()) mFullScreenListener(false);
    if (closing->onClosed) closing->onClosed(how);
}

// Pixels per dp. A 1080x1920 screen gives 1080 / 360 = 3; a 320x240 window would give 0.67 and is
// raised to 1 so that pieces don't shrink further.
float AdScreen::densityFor(const glm::vec2& viewport) { return std::max(1.0f, std::min(viewport.x, viewport.y) / kPhoneShortSideDp); }

std::vector<AdScreen::Placed> AdScreen::placeBanners(const glm::vec2& viewport) const {
    std::vector<Placed> out;
    const float density = densityFor(viewport);
    // Fractions of the viewport: x left, y top, z right, w bottom. On a 2400 px high screen a y of
    // 0.04 puts the top limit at 2304.
    const glm::vec4 inset = mSafeInsets ? mSafeInsets() : glm::vec4(0.0f);
    // The safe area's corners in pixels: a banner never stands under a notch or a rounded corner.
    const glm::vec2 lo{inset.x * viewport.x, inset.w * viewport.y};
    const glm::vec2 hi{viewport.x - inset.z * viewport.x, viewport.y - inset.y * viewport.y};
    for (const auto& weak : mBanners) {
        // The list holds weak pointers, so a banner released by its owner drops out here, as does
        // one marked destroyed.
        auto banner = weak.lock();
        if (!banner || banner->destroyed()) continue;
        const glm::vec2 size = glm::vec2(banner->size().width, banner->size().height) * density;
        glm::vec2 min{0.0f};
        // Centred within the safe area, not the viewport, so unequal side insets shift the banner.
        const float midX = (lo.x + hi.x - size.x) * 0.5f;
        switch (banner->position()) {
        case AdPosition::TopLeft: min = {lo.x, hi.y - size.y}; break;
        case AdPosition::TopRight: min = {hi.x - size.x, hi.y - size.y}; break;
        case AdPosition::BottomLeft: min = lo; break;
        case AdPosition::BottomRight: min = {hi.x - size.x, lo.y}; break;
        case AdPosition::Top: min = {midX, hi.y - size.y}; break;
        case AdPosition::Bottom: min = {midX, lo.y}; break;
        case AdPosition::Center: min = (lo + hi - size) * 0.5f; break;
        }
        std::string covering;
        // The room check is asked only for a banner that is on screen. A text that comes back
        // names what is in the way, and an empty one means there is room.
        if (banner->onScreen() && mRoomCheck) covering = mRoomCheck(min, size, viewport);
        out.push_back({std::move(banner), min, size, std::move(covering)});
    }
    return out;
}

std::vector<BannerReport> AdScreen::banners(const glm::vec2& viewport) const {
    std::vector<BannerReport> out;
    for (const Placed& p : placeBanners(viewport)) {
        const BannerView& b = *p.view;
        // The first match wins: a hidden banner reads "hidden" even if it is still loading, and
        // "waiting" means loaded and visible but without room.
        const std::string state = !b.visible() ? "hidden" : !b.loaded() ? "loading" : !p.covering.empty() ? "waiting" : "shown";
        out.push_back({bannerName(b), state, p.min, p.size, p.covering});
    }
    return out;
}

void AdScreen::bannerRects(const glm::vec2& viewport, std::vector<AdRect>& out) const {
    const float density = densityFor(viewport);
    for (const Placed& p : placeBanners(viewport)) {
        // Leaves out banners that banners() still reports, such as hidden or waiting ones, so
        // these take no taps either.
        if (!p.view->onScreen() || !p.covering.empty()) continue;
        const std::string label = "Test ad " + std::to_string(p.view->size().width) + "x" + std::to_string(p.view->size().height);
        addBannerCreative(p.min, p.size, density, bannerName(*p.view), label, out);
    }
}

void AdScreen::consentRects(const glm::vec2& viewport, std::vector<AdRect>& out) const {
    const float density = densityFor(viewport);
    const float text = 18.0f * density;
    // The game stays visible, dimmed, beneath the dialog.
    out.push_back({AdRect::Role::Panel, {0.0f, 0.0f}, viewport, {0.0f, 0.0f, 0.0f, 0.6f}, {}, 0.0f});
    // At most 460x260 dp, and never more than 90% of the viewport in either direction.
    const glm::vec2 size{std::min(viewport.x * 0.9f, 460.0f * density), std::min(viewport.y * 0.9f, 260.0f * density)};
    const glm::vec2 min = (viewport - size) * 0.5f;
    addConsentCard(min, size, density, mShown->title,
                   "This game and its ad partners would like to use your data to show you ads that suit you.", out);
    // Three choices a finger can take (48 dp high): not now (asked again later), refuse, accept.
    const float gap = size.x * 0.04f;
    // Three buttons and four equal gaps fill the width. On a 972 px card the gap is 38.88 and each
    // button is (972 - 155.52) / 3 = 272.16 px wide.
    const glm::vec2 button{(size.x - 4.0f * gap) / 3.0f, 48.0f * density};
    const float y = min.y + size.y * 0.08f;
    out.push_back({AdRect::Role::Dismiss, {min.x + gap, y}, button, kQuietButtonColor, "Not now", text * 0.8f});
    out.push_back({AdRect::Role::Refuse, {min.x + 2.0f * gap + button.x, y}, button, kButtonColor, "Do not consent", text * 0.8f});
    out.push_back({AdRect::Role::Accept, {min.x + 3.0f * gap + 2.0f * button.x, y}, button, kButtonColor, "Accept", text * 0.8f});
}

std::vector<AdRect> AdScreen::layout(const glm::vec2& viewport, double now) const {
    std::vector<AdRect> out;
    // Banners are laid out only while no full-screen ad is up.
    if (!mShown) {
        bannerRects(viewport, out);
        return out;
    }
    if (mShown->kind == ShownKind::ConsentForm) {
        consentRects(viewport, out);
        return out;
    }
    const float density = densityFor(viewport);
    // Only a rewarded video promises a reward; the secondary network's video is an interstitial.
    std::string countdown;
    if (mShown->kind == ShownKind::Rewarded) {
        // Rounded up, so 3.8 seconds left reads "4 s", and held at 0 once the time has passed.
        // "Reward earned" waits for update() to set the flag.
        const int left = static_cast<int>(std::ceil(std::max(0.0, mShown->countdown - (now - mOpenedAt))));
        countdown = mCountdownDone ? std::string("Reward earned") : "Reward in " + std::to_string(left) + " s";
    }
    addFullScreenCreative(*mShown, viewport, density, countdown, out);
    const float closeSize = 48.0f * density;
    const float margin = 12.0f * density;
    // The X is there from the start, so a rewarded ad can be closed before its countdown ends;
    // onCountdownEnd then doesn't run for it.
    out.push_back({AdRect::Role::Close,
                   {viewport.x - closeSize - margin, viewport.y - closeSize - margin},
                   {closeSize, closeSize},
                   kCloseColor,
                   "X",
                   closeSize * 0.5f,
                   AdRect::Shape::Circle});
    return out;
}

AdHit AdScreen::at(const glm::vec2& point, const glm::vec2& viewport, double now) const {
    const std::vector<AdRect> rects = layout(viewport, now);
    if (!mShown) {
        // A banner takes the taps that land on it.
        for (const AdRect& r : rects) {
            // The list also holds the banner's card and labels. Only the Banner rectangle counts,
            // because it spans the banner's full size and carries its name.
            if (r.role == AdRect::Role::Banner && r.contains(point)) return {true, r.role, "the " + r.text};
        }
        return {};
    }
    for (const AdRect& r : rects) {
        if (r.isButton() && r.contains(point)) return {true, r.role, roleName(mShown->kind, r.role)};
    }
    return {true, AdRect::Role::Panel, roleName(mShown->kind, AdRect::Role::Panel)};  // a full-screen ad blocks the game beneath
}

bool AdScreen::pointerDown(const glm::vec2& point, const glm::vec2& viewport, double now) {
    const AdHit hit = at(point, viewport, now);
    // With no full-screen ad up, a tap on a banner is reported as taken and nothing else happens.
    if (!hit.taken || !mShown) return hit.taken;
    switch (hit.role) {
    case AdRect::Role::Close:
    case AdRect::Role::Dismiss: close(Closing::Closed); break;
    case AdRect::Role::Accept: close(Closing::Accepted); break;
    case AdRect::Role::Refuse: close(Closing::Refused); break;
    default:
        // A press beside the buttons counts as a click on the ad, but on the consent form it is
        // only swallowed. The ad isn't closed here, so the step to the next one is skipped.
        if (mShown->onClicked && mShown->kind != ShownKind::ConsentForm) mShown->onClicked();
        return true;
    }
    if (!mShown) bringUpNext(now);
    return true;
}

// Returns false when no full-screen ad is up, which tells the caller the press wasn't used.
// Otherwise it ends the ad with the same result as the X or "Not now".
bool AdScreen::back(double now) {
    if (!mShown) return false;
    close(Closing::Closed);
    if (!mShown) bringUpNext(now);
    return true;
}

}  // namespace engine::ads
