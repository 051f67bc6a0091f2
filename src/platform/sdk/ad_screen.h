#pragma once
// What the simulated networks put on the screen: one full-screen ad or consent form at a time (one
// asked for while another is up waits its turn), and the banner views. It is drawn over the game and
// catches the pointers that land on it; headless, a shown full-screen ad closes itself after the
// configured time.
//
// A banner never covers the game's UI: the host gives the screen a room check, and a shown banner
// whose rectangle would lie over a piece of the UI waits, off the screen and untouchable, until that
// piece has gone. Banners stand inside the display's safe area.
//
// Layout is in screen pixels with y up (as the UI's), banners sized in dp times the display density.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine::ads {

class BannerView;

enum class ShownKind { Interstitial, Rewarded, AppOpen, Secondary, ConsentForm };
const char* shownKindName(ShownKind kind);

// How a shown ad or form went: closed (its X, Back, or by itself headless), or the consent form's choice.
enum class Closing { Closed, Accepted, Refused };

struct ShownAd {
    ShownKind kind = ShownKind::Interstitial;
    std::string title;                          // "Test interstitial", ...
    std::string unit;                           // the ad unit or placement shown
    double countdown = 0;                       // rewarded and secondary: seconds until the video has played through
    std::function<void(Closing how)> onClosed;  // called once when it goes
    std::function<void()> onOpened;             // when it comes up on the screen
    std::function<void()> onCountdownEnd;       // rewarded and secondary only
    std::function<void()> onClicked;
    // Headless, what the player does when a consent form closes itself.
    std::function<Closing()> headlessChoice;
};

// One drawable piece of the layer; its text is centred in it, dark on light colours, light on dark.
// A `Label` carries a text reports read; `Art` is drawing only (a card, a band, a badge).
struct AdRect {
    enum class Role { Banner, Panel, Close, Accept, Refuse, Dismiss, Label, Art };
    enum class Shape { Square, Rounded, Circle };
    Role role = Role::Panel;
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};
    glm::vec4 color{1.0f};
    std::string text;
    float textSize = 0.0f;  // pixels; 0: no text
    Shape shape = Shape::Square;
    bool isButton() const { return role == Role::Close || role == Role::Accept || role == Role::Refuse || role == Role::Dismiss; }
    bool contains(const glm::vec2& p) const { return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y; }
};

// What a finger at a point meets on the ad layer.
struct AdHit {
    bool taken = false;  // the ad layer takes the press (the game beneath gets nothing)
    AdRect::Role role = AdRect::Role::Panel;
    std::string what;  // "the consent form's Accept button", "the banner 300x250 (unit)", ...
};

// A banner view as the screen sees it now, for reports (the console's `print ads`).
struct BannerReport {
    std::string name;     // "banner 300x250 unit"
    std::string state;    // "hidden", "loading", "shown", "waiting"
    glm::vec2 min{0.0f};  // where it stands or would stand
    glm::vec2 size{0.0f};
    std::string covering;  // while waiting: the piece of the UI it would cover
};

class AdScreen {
public:
    // What a banner at `min`, `size` on a screen of `viewport` pixels would cover of the game's UI, or
    // an empty text when the screen leaves it room.
    using RoomCheck = std::function<std::string(const glm::vec2& min, const glm::vec2& size, const glm::vec2& viewport)>;
    // Insets of the display's safe area as fractions of each side: left, top, right, bottom.
    using SafeInsets = std::function<glm::vec4()>;

    // The window lets the player close ads; headless they close themselves after `closeSeconds`
    // (never, without a time: a script's player closes them).
    void setInteractive(bool interactive) { mInteractive = interactive; }
    bool interactive() const { return mInteractive; }
    void setCloseSeconds(std::optional<double> seconds) { mCloseSeconds = seconds; }
    void setRoomCheck(RoomCheck check) { mRoomCheck = std::move(check); }
    void setSafeInsets(SafeInsets insets) { mSafeInsets = std::move(insets); }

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
    void close(Closing how = Closing::Closed);

    void addBanner(const std::shared_ptr<BannerView>& banner) { mBanners.push_back(banner); }
    std::vector<BannerReport> banners(const glm::vec2& viewport) const;

    // Display density (pixels per dp); the window sets it from the screen's size.
    static float densityFor(const glm::vec2& viewport);
    std::vector<AdRect> layout(const glm::vec2& viewport, double now) const;
    AdHit at(const glm::vec2& point, const glm::vec2& viewport, double now) const;
    // A press at `point`: true if the ad layer took it (the game beneath does not see it). A press on
    // an ad's or form's button acts on it.
    bool pointerDown(const glm::vec2& point, const glm::vec2& viewport, double now);
    // The Back key while a full-screen ad or form is up: closes it (a form without a choice). False
    // when nothing full-screen is up.
    bool back(double now);

    // Changes of "a full-screen ad is up" (the host stops the game and its sound meanwhile).
    void setFullScreenListener(std::function<void(bool up)> listener) { mFullScreenListener = std::move(listener); }

private:
    struct Placed {
        std::shared_ptr<BannerView> view;
        glm::vec2 min;
        glm::vec2 size;
        std::string covering;
    };
    std::vector<Placed> placeBanners(const glm::vec2& viewport) const;
    void bannerRects(const glm::vec2& viewport, std::vector<AdRect>& out) const;
    void consentRects(const glm::vec2& viewport, std::vector<AdRect>& out) const;
    void bringUpNext(double now);

    std::unique_ptr<ShownAd> mShown;
    std::vector<ShownAd> mWaiting;
    double mOpenedAt = 0.0;
    bool mCountdownDone = false;
    bool mInteractive = false;
    std::optional<double> mCloseSeconds = 1.0;
    std::vector<std::weak_ptr<BannerView>> mBanners;
    RoomCheck mRoomCheck;
    SafeInsets mSafeInsets;
    std::function<void(bool)> mFullScreenListener;
};

}  // namespace engine::ads
