#pragma once
// Delayed calls by method name and timed sequences, both on game (scaled) time, in one task list
// with one rule for a pass:
//   - work cancelled earlier in the pass (a call cancelled, a sequence stopped, their component
//     destroyed) does not run;
//   - a delayed call made during the pass runs in the next pass at the earliest; a sequence
//     started during the pass runs at once to its first wait, as a sequence started anywhere does,
//     and resumes in a later pass.
// In a pass the due delayed calls run first, earliest due first (then in the order they were
// made), then the due sequences in the order they were started. A task whose component is gone is
// dropped quietly.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/object/handle.h"
#include "platform/object/sequence.h"

namespace engine {

class Component;
class Log;

class Scheduler {
public:
    explicit Scheduler(Log& log) : mLog(log) {}

    // Calls `method` of `target` by name `delay` seconds after `now`. A method the target's type
    // does not have (or that takes an argument), and a negative or non-finite delay, are reported
    // here, when the call is made: the first is dropped, the second runs in the next pass.
    void invoke(Component& target, const std::string& method, double now, double delay);
    void cancelInvoke(const Component& target, const std::string& method);  // empty method: all
    bool isInvoking(const Component& target, const std::string& method) const;

    void start(Component& owner, Sequence sequence, double now);
    void stopSequences(const Component& owner);

    // Runs every delayed call and sequence due at game time `now`.
    void tick(double now);
    // Drops everything whose component is gone (after destruction and scene loads).
    void prune();

    std::size_t pendingCalls() const;
    std::size_t runningSequences() const;

private:
    enum class TaskKind { Call, Sequence };
    struct Task {
        TaskKind kind;
        Ref<Component> target;
        const Component* key;
        std::string method;  // a call's method
        Sequence sequence;   // a sequence's coroutine
        double due;
        bool nextFrame;          // a sequence waiting one frame
        std::uint64_t order;     // creation order; tasks made during a pass have order >= the pass's limit
        bool cancelled = false;  // cancelled, finished or run: removed at the end of the pass
    };
    bool live(const Task& task) const;
    void schedule(Task& sequence, double now);
    void advance(Task& sequence, double now);  // resume to the next wait, or finish

    Log& mLog;
    std::vector<std::unique_ptr<Task>> mTasks;  // stable addresses: a pass holds pointers to them
    std::uint64_t mNextOrder = 0;
};

}  // namespace engine
