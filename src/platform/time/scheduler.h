#pragma once
// Delayed calls by method name and timed sequences, both on game (scaled) time.
//
// Work added while the scheduler runs its pass waits for the next pass, so the order stays
// deterministic. A call or sequence whose component is gone is dropped quietly.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/object/handle.h"
#include "sequence.h"

namespace engine {

class Component;
class Log;

class Scheduler {
public:
    explicit Scheduler(Log& log) : mLog(log) {}

    void invoke(Component& target, const std::string& method, double due);
    void cancelInvoke(const Component& target, const std::string& method);  // empty method: all
    bool isInvoking(const Component& target, const std::string& method) const;

    void start(Component& owner, Sequence sequence, double now);
    void stopSequences(const Component& owner);

    // Runs every delayed call and sequence due at game time `now`.
    void tick(double now);
    // Drops everything whose component is gone (after destruction and scene loads).
    void prune();

    std::size_t pendingCalls() const { return mCalls.size(); }
    std::size_t runningSequences() const { return mSequences.size(); }

private:
    struct DelayedCall {
        Ref<Component> target;
        const Component* key;
        std::string method;
        double due;
        std::uint64_t order;
    };
    struct RunningSequence {
        Ref<Component> owner;
        const Component* key;
        Sequence sequence;
        double due;
        bool nextFrame;
        std::uint64_t order;
        bool cancelled = false;
    };
    void schedule(RunningSequence& running, double now);
    void advance(RunningSequence& running, double now);  // resume to the next wait, or finish

    Log& mLog;
    std::vector<DelayedCall> mCalls;
    std::vector<std::unique_ptr<RunningSequence>> mSequences;
    std::uint64_t mNextOrder = 0;
};

} // namespace engine
