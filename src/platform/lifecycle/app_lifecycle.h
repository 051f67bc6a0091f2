#pragma once
// The application's lifecycle as a phone drives it: the system sends the app to the background and
// back, warns of low memory, and may destroy the GL context while the app is away. Hosts post the
// events (SDL's application events on Android, the window's minimise on the desktop, the console's
// `lifecycle` command and `--lifecycle` for tests); services and hosts listen.
//
// While the app is in the background the runtime runs no frame work (game time, physics, delayed
// calls and sequences stand still) and the sound is paused; coming back resumes where it stopped.
// A full-screen ad or form over the game stops it the same way, as a phone's ad screen covers the
// game's: only the ads go on (their timers and callbacks), and the game resumes when it closes.
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

class Log;

enum class AppEvent {
    EnterBackground,  // the app is no longer seen: stop the game and its sound
    EnterForeground,  // back on screen: go on where it stopped
    LowMemory,        // drop what can be rebuilt (GPU texture copies, font atlases, cached meshes)
    ContextLost,      // the GL context is gone: every GPU resource is rebuilt from its source
};

// "background", "foreground", "lowmemory", "contextloss"; none for any other word.
std::optional<AppEvent> parseAppEvent(std::string_view word);
const char* appEventName(AppEvent event);
constexpr std::string_view kAppEventWords = "background|foreground|lowmemory|contextloss";

class AppLifecycle {
public:
    using Listener = std::function<void(AppEvent)>;

    explicit AppLifecycle(Log* log = nullptr) : mLog(log) {}

    // Delivers the event to every listener, in the order they were added. Entering a state the app
    // is already in changes nothing and is not delivered.
    void post(AppEvent event);

    bool inBackground() const { return mInBackground; }
    void setCoveredByAd(bool covered);
    bool coveredByAd() const { return mCoveredByAd; }
    int lowMemoryEvents() const { return mLowMemoryEvents; }
    int contextLosses() const { return mContextLosses; }

    // A listener stays until it is removed with the id returned here.
    int addListener(Listener listener);
    void removeListener(int id);

private:
    struct Entry {
        int id;
        Listener listener;
    };
    Log* mLog;
    std::vector<Entry> mListeners;
    int mNextId = 1;
    bool mInBackground = false;
    bool mCoveredByAd = false;
    int mLowMemoryEvents = 0;
    int mContextLosses = 0;
};

}  // namespace engine
