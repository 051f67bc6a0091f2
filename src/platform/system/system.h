#pragma once
// Calls that leave the game: opening a web address in the system's browser or store app, and the
// short on-screen message (a toast on Android). Quitting is Runtime::quit.
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Log;

class SystemServices {
public:
    enum class Mode {
        Headless,  // opening a URL only writes "open url: <url>" to the log
        Desktop,   // runs the system's opener (xdg-open)
    };
    // How long a message stays on screen, as the platform's two lengths.
    enum class ToastLength { Short, Long };
    static constexpr double kShortToastSeconds = 2.0;
    static constexpr double kLongToastSeconds = 3.5;

    struct Toast {
        std::string text;
        double expiresAt;  // on the clock below
        double shownAt = 0.0;
    };

    // The part of the display the UI keeps clear of (a notch, rounded corners, the system bars),
    // as fractions of the drawable size from each edge. The window host sets it from its setting;
    // the Android host from the display's cutout insets. Zero everywhere until a host sets it.
    struct SafeArea {
        float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
        bool operator==(const SafeArea&) const = default;
    };

    SystemServices(Log& log, Mode mode);

    // Only http:// and https:// addresses are opened; anything else is logged and refused (false).
    // The address is handed to the opener as one argument, never through a shell.
    bool openUrl(const std::string& url);
    static bool isWebAddress(const std::string& url);

    // Logs the text and queues it for the window host to draw until it expires.
    void showToast(const std::string& text, ToastLength length = ToastLength::Long);
    // The queued messages that have not expired yet, oldest first; drops the expired ones.
    std::vector<Toast> visibleToasts();

    // Seconds of real time; the host points this at the runtime's clock. Defaults to a steady clock.
    void setClock(std::function<double()> clock) { mClock = std::move(clock); }
    double now() const { return mClock(); }
    // The opener program in desktop mode (tests point it at a harmless one).
    void setOpener(std::string program) { mOpener = std::move(program); }
    Mode mode() const { return mMode; }

    // Each inset is clamped to [0, 0.4] of its side.
    void setSafeArea(const SafeArea& area);
    const SafeArea& safeArea() const { return mSafeArea; }

private:
    bool launchOpener(const std::string& url);

    Log& mLog;
    Mode mMode;
    std::string mOpener = "xdg-open";
    std::function<double()> mClock;
    std::deque<Toast> mToasts;
    SafeArea mSafeArea;
};

}  // namespace engine
