#pragma once
// What the simulated networks put on the screen: one full-screen ad or consent form at a time (one
// asked for while another is up waits its turn), and the banner views. It is drawn by the window host over the game and catches the pointers
// that land on it; headless, a shown full-screen ad closes itself after the configured time.
//
// Layout is in screen pixels with y up (as the UI's), banners sized in dp times the display density.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine::ads {

class BannerView;

enum class ShownKind { Interstitial, Rewarded, AppOpen, Secondary, ConsentForm };

struct ShownAd {
    ShownKind kind = ShownKind::Interstitial;
    std::string title;     // "Test interstitial", ...
    std::string unit;      // the ad unit or placement shown
    double countdown = 0;  // rewarded: seconds until the reward is earned
    // Called once when the ad goes: `accepted` is the consent form's choice (true for other ads).
    std::function<void(bool accepted)> onClosed;
    std::function<void()> onOpened;        // when it comes up on the screen
    std::function<void()> onCountdownEnd;  // rewarded only
    std::function<void()> onClicked;
    // Headless, what the player does when the ad closes itself (the consent form's choice).
    std::function<bool()> headlessChoice;
};

// One drawable piece of the layer; its text is centred in it, dark on light colours, light on dark.
struct AdRect {
    enum class Role { Banner, Panel, Close, Accept, Dismiss, Label };
    Role role = Role::Panel;
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};
    glm::vec4 color{1.0f};
    std::string text;
    float textSize = 0.0f;  // pixels; 0: no text
};

class AdScreen {
public:
    // The window lets the player close ads; headless they close themselves after `closeSeconds`.
    void setInteractive(bool interactive) { mInteractive = interactive; }
    bool interactive() const { return mInteractive; }
    void setCloseSeconds(double seconds) { mCloseSeconds = seconds; }

    // Shows `ad` now, or once the ads before it have gone.
    void open(ShownAd ad, double now);
    std::size_t waiting() const { return mWaiting.size(); }
    bool fullScreenUp() const { return mShown != nullptr; }
    const ShownAd* shown() const { return mShown.get(); }
    bool countdownDone() const { return mCountdownDone; }
    double secondsShown(double now) const { return now - mOpenedAt; }

    // Runs the countdown and, headless, the automatic close. Called at each frame boundary.
    void update(double now);
    // The player's close (or the consent form's choice). Nothing when no ad is up.
    void close(bool accepted = true);

    void addBanner(const std::shared_ptr<BannerView>& banner) { mBanners.push_back(banner); }

    // Display density (pixels per dp); the window sets it from the screen's size.
    static float densityFor(const glm::vec2& viewport);
    std::vector<AdRect> layout(const glm::vec2& viewport, double now) const;
    // A press at `point`: true if the ad layer took it (the game beneath does not see it).
    bool pointerDown(const glm::vec2& point, const glm::vec2& viewport, double now);

    // Changes of "a full-screen ad is up" (the host pauses the game's sound meanwhile).
    void setFullScreenListener(std::function<void(bool up)> listener) { mFullScreenListener = std::move(listener); }

private:
    void bannerRects(const glm::vec2& viewport, std::vector<AdRect>& out) const;

    void bringUpNext(double now);

    std::unique_ptr<ShownAd> mShown;
    std::vector<ShownAd> mWaiting;
    double mOpenedAt = 0.0;
    bool mCountdownDone = false;
    bool mInteractive = false;
    double mCloseSeconds = 1.0;
    std::vector<std::weak_ptr<BannerView>> mBanners;
    std::function<void(bool)> mFullScreenListener;
};

}  // namespace engine::ads
