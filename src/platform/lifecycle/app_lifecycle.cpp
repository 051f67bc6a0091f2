/*
 * Turns lifecycle words into events, keeps the app's background and ad state, and passes events on
 * to listeners. A posted event first updates the state and the log, then goes out, so a listener
 * that asks inBackground() gets the new answer. Ad cover is a separate flag that sends listeners
 * nothing.
 */
#include "app_lifecycle.h"

#include <algorithm>
#include <string>

#include "platform/core/log.h"

namespace engine {

// The match is exact and case-sensitive: "Background" gives nullopt. The words are those
// appEventName returns, so keep the two in step.
std::optional<AppEvent> parseAppEvent(std::string_view word) {
    if (word == "background") return AppEvent::EnterBackground;
    if (word == "foreground") return AppEvent::EnterForeground;
    if (word == "lowmemory") return AppEvent::LowMemory;
    if (word == "contextloss") return AppEvent::ContextLost;
    return std::nullopt;
}

const char* appEventName(AppEvent event) {
    switch (event) {
    case AppEvent::EnterBackground: return "background";
    case AppEvent::EnterForeground: return "foreground";
    case AppEvent::LowMemory: return "lowmemory";
    case AppEvent::ContextLost: return "contextloss";
    }
    return "?";
}

void AppLifecycle::post(AppEvent event) {
    switch (event) {
    case AppEvent::EnterBackground:
        if (mInBackground) return;
        mInBackground = true;
        if (mLog) mLog->info("app: in the background, the game is paused");
        break;
    case AppEvent::EnterForeground:
        if (!mInBackground) return;
        mInBackground = false;
        if (mLog) mLog->info("app: back in the foreground, the game goes on");
        break;
    case AppEvent::LowMemory:
        // Unlike the background pair, repeats are not filtered: each post counts and is delivered.
        ++mLowMemoryEvents;
        if (mLog) mLog->info("app: low memory, caches that can be rebuilt are dropped");
        break;
    case AppEvent::ContextLost:
        ++mContextLosses;
        if (mLog) mLog->info("app: the GL context was lost, GPU resources are rebuilt");
        break;
    }
    // A listener may add or remove listeners; those take part from the next event on.
    const std::vector<Entry> listeners = mListeners;
    for (const Entry& e : listeners) {
        // Looked up in the live list, so a listener removed during this event is skipped at once:
        // if 1 removes 2, only 1 and 3 run.
        const bool stillThere = std::any_of(mListeners.begin(), mListeners.end(), [&](const Entry& x) { return x.id == e.id; });
        if (stillThere) e.listener(event);
    }
}

void AppLifecycle::setCoveredByAd(bool covered) {
    if (covered == mCoveredByAd) return;
    mCoveredByAd = covered;
    if (mLog)
        mLog->info(covered ? "app: a full-screen ad covers the game, the game is paused"
                           : "app: the full-screen ad has gone, the game goes on");
}

int AppLifecycle::addListener(Listener listener) {
    // Ids are not reused after a removal, so an old id cannot match a newer listener.
    const int id = mNextId++;
    mListeners.push_back({id, std::move(listener)});
    return id;
}

void AppLifecycle::removeListener(int id) {
    std::erase_if(mListeners, [id](const Entry& e) { return e.id == id; });
}

}  // namespace engine
