#include "scheduler.h"

#include <algorithm>
#include <memory>

#include "platform/object/component.h"
#include "platform/core/log.h"
#include "platform/registry/registry.h"

namespace engine {

namespace {
// Game clocks add up frame deltas; a wait that lands a rounding error short must still fire.
constexpr double kDueSlack = 1e-9;
} // namespace

void Scheduler::invoke(Component& target, const std::string& method, double due) {
    mCalls.push_back({Ref<Component>(&target), &target, method, due, mNextOrder++});
}

void Scheduler::cancelInvoke(const Component& target, const std::string& method) {
    std::erase_if(mCalls, [&](const DelayedCall& c) { return c.key == &target && (method.empty() || c.method == method); });
}

bool Scheduler::isInvoking(const Component& target, const std::string& method) const {
    return std::any_of(mCalls.begin(), mCalls.end(),
                       [&](const DelayedCall& c) { return c.key == &target && (method.empty() || c.method == method); });
}

void Scheduler::start(Component& owner, Sequence sequence, double now) {
    if (!sequence.valid()) return;
    auto running = std::make_unique<RunningSequence>(
        RunningSequence{Ref<Component>(&owner), &owner, std::move(sequence), now, false, mNextOrder++});
    RunningSequence& r = *running;
    mSequences.push_back(std::move(running));
    // Like a call, the sequence runs at once up to its first wait.
    advance(r, now);
}

void Scheduler::advance(RunningSequence& running, double now) {
    try {
        if (running.sequence.resume()) {
            schedule(running, now);
        } else {
            running.cancelled = true;
        }
    } catch (const std::exception& e) {
        mLog.error(std::string("sequence failed: ") + e.what());
        running.cancelled = true;
    }
}

void Scheduler::schedule(RunningSequence& running, double now) {
    running.nextFrame = running.sequence.requestedFrame();
    running.due = now + running.sequence.requestedWait();
}

void Scheduler::stopSequences(const Component& owner) {
    for (auto& s : mSequences) {
        if (s->key == &owner) s->cancelled = true;
    }
}

void Scheduler::tick(double now) {
    const std::uint64_t limit = mNextOrder;

    std::vector<DelayedCall> due;
    for (auto it = mCalls.begin(); it != mCalls.end();) {
        if (it->order < limit && it->due <= now + kDueSlack) {
            due.push_back(std::move(*it));
            it = mCalls.erase(it);
        } else {
            ++it;
        }
    }
    std::stable_sort(due.begin(), due.end(), [](const DelayedCall& a, const DelayedCall& b) { return a.due < b.due; });
    for (const DelayedCall& call : due) {
        Component* target = call.target.get();
        if (!target || target->isDestroyed()) continue;
        callMethod(*target, call.method, MethodArg{}, mLog);
    }

    // Index walk: sequences started from inside a sequence are appended and wait for the next pass.
    const std::size_t count = mSequences.size();
    for (std::size_t i = 0; i < count; ++i) {
        RunningSequence& r = *mSequences[i];
        if (r.cancelled || r.order >= limit) continue;
        if (!r.owner || r.owner->isDestroyed()) {
            r.cancelled = true;
            continue;
        }
        if (!r.nextFrame && r.due > now + kDueSlack) continue;
        advance(r, now);
    }
    std::erase_if(mSequences, [](const std::unique_ptr<RunningSequence>& s) { return s->cancelled; });
}

void Scheduler::prune() {
    std::erase_if(mCalls, [](const DelayedCall& c) { return !c.target; });
    for (auto& s : mSequences) {
        if (!s->owner) s->cancelled = true;
    }
    std::erase_if(mSequences, [](const std::unique_ptr<RunningSequence>& s) { return s->cancelled; });
}

} // namespace engine
