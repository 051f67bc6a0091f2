#pragma once
// The callbacks of the simulated SDKs wait here until a frame boundary: each is due at a time on
// the real-time clock and runs on the main thread from the runtime's end-of-frame hook, never
// inside the call that caused it. A callback posted while the queue runs waits for the next frame.
#include <cstdint>
#include <functional>
#include <map>
#include <utility>

namespace engine::ads {

class AdQueue {
public:
    void post(double dueAt, std::function<void()> callback) { mPending.emplace(Key{dueAt, mNext++}, std::move(callback)); }
    // Runs, in order of due time and then of posting, what is due at `now` and was posted before
    // this call.
    void run(double now) {
        const std::uint64_t last = mNext;
        for (auto it = mPending.begin(); it != mPending.end() && it->first.dueAt <= now;) {
            if (it->first.sequence >= last) {
                ++it;
                continue;
            }
            std::function<void()> callback = std::move(it->second);
            it = mPending.erase(it);
            callback();
            it = mPending.begin();  // a callback may have posted earlier-due work: it waits (sequence >= last)
        }
    }
    bool empty() const { return mPending.empty(); }
    std::size_t size() const { return mPending.size(); }
    void clear() { mPending.clear(); }

private:
    struct Key {
        double dueAt;
        std::uint64_t sequence;
        bool operator<(const Key& o) const { return dueAt != o.dueAt ? dueAt < o.dueAt : sequence < o.sequence; }
    };
    std::map<Key, std::function<void()>> mPending;
    std::uint64_t mNext = 0;
};

}  // namespace engine::ads
