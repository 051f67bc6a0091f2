/*
 * Keeps delayed method calls and timed sequences in one list and runs those that are due on each
 * tick. Callers pass in the current game time, so the times given when work is added and when it
 * is ticked must come from the same clock. Cancelling, finishing or failing only flags a task;
 * tick and prune are what erase it. That lets work running inside a pass cancel or add tasks while
 * the pass still holds pointers to others.
 */
#include "scheduler.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "platform/core/check.h"
#include "platform/core/log.h"
#include "platform/object/component.h"
#include "platform/registry/type_info.h"

namespace engine {

namespace {
// Game clocks add up frame deltas; a wait that lands a rounding error short must still fire.
constexpr double kDueSlack = 1e-9;
}  // namespace

// Looks at the flag alone: a task whose component is gone still counts as live until tick or prune
// notices.
bool Scheduler::live(const Task& task) const { return !task.cancelled; }

void Scheduler::invoke(Component& target, const std::string& method, double now, double delay) {
    const TypeInfo* type = target.typeInfo();
    const MethodInfo* info = type ? type->findMethod(method) : nullptr;
    ENGINE_CHECK(info && info->arg == ArgKind::None, "a delayed call of " + (type ? type->name : std::string("an unregistered component")) +
                                                         "." + method + ", which is no method taking no argument");
    // A NaN due time would never compare as due, leaving the call in the list without running.
    if (!ENGINE_CHECK_HOLDS(std::isfinite(delay) && delay >= 0.0,
                            "a delayed call of " + type->name + "." + method + " with a delay of " + std::to_string(delay) + " s"))
        delay = 0.0;
    const double due = now + delay;
    mTasks.push_back(
        std::make_unique<Task>(Task{TaskKind::Call, Ref<Component>(&target), &target, method, Sequence(), due, false, mNextOrder++}));
}

void Scheduler::cancelInvoke(const Component& target, const std::string& method) {
    for (auto& t : mTasks) {
        if (t->kind == TaskKind::Call && t->key == &target && (method.empty() || t->method == method)) t->cancelled = true;
    }
}

bool Scheduler::isInvoking(const Component& target, const std::string& method) const {
    return std::any_of(mTasks.begin(), mTasks.end(), [&](const std::unique_ptr<Task>& t) {
        return live(*t) && t->kind == TaskKind::Call && t->key == &target && (method.empty() || t->method == method);
    });
}

std::size_t Scheduler::pendingCalls() const {
    return static_cast<std::size_t>(
        std::count_if(mTasks.begin(), mTasks.end(), [&](const std::unique_ptr<Task>& t) { return live(*t) && t->kind == TaskKind::Call; }));
}

std::size_t Scheduler::runningSequences() const {
    return static_cast<std::size_t>(std::count_if(
        mTasks.begin(), mTasks.end(), [&](const std::unique_ptr<Task>& t) { return live(*t) && t->kind == TaskKind::Sequence; }));
}

// The task is listed before its first resume, so stopSequences called from within the sequence
// already finds it.
void Scheduler::start(Component& owner, Sequence sequence, double now) {
    if (!sequence.valid()) return;
    mTasks.push_back(std::make_unique<Task>(
        Task{TaskKind::Sequence, Ref<Component>(&owner), &owner, {}, std::move(sequence), now, false, mNextOrder++}));
    // Like a call, the sequence runs at once up to its first wait.
    advance(*mTasks.back(), now);
}

void Scheduler::advance(Task& running, double now) {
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

void Scheduler::schedule(Task& running, double now) {
    running.nextFrame = running.sequence.requestedFrame();
    running.due = now + running.sequence.requestedWait();
}

void Scheduler::stopSequences(const Component& owner) {
    for (auto& t : mTasks) {
        if (t->kind == TaskKind::Sequence && t->key == &owner) t->cancelled = true;
    }
}

void Scheduler::tick(double now) {
    // Tasks made from here on (by the work this pass runs) have an order at or past the limit.
    const std::uint64_t limit = mNextOrder;
    auto gone = [](Task& t) {
        if (t.target && !t.target->isDestroyed()) return false;
        t.cancelled = true;
        return true;
    };

    // Both lists are filled before any work runs, so tasks which that work adds are not in them.
    std::vector<Task*> calls;
    std::vector<Task*> sequences;
    for (auto& t : mTasks) {
        if (t->cancelled || t->order >= limit) continue;
        if (t->kind == TaskKind::Call) {
            if (t->due <= now + kDueSlack) calls.push_back(t.get());
        } else {
            sequences.push_back(t.get());
        }
    }
    // Stable, so equal times keep creation order: calls made as A (2.0), B (1.0), C (1.0) run B,
    // C, A.
    std::stable_sort(calls.begin(), calls.end(), [](const Task* a, const Task* b) { return a->due < b->due; });

    // The flags are read as each task comes up, so a cancel made by earlier work of this pass holds.
    for (Task* call : calls) {
        if (call->cancelled || gone(*call)) continue;
        // Set before the call, so a method that schedules itself again adds a fresh task that this
        // flag does not touch.
        call->cancelled = true;  // run once
        callMethod(*call->target.get(), call->method, MethodArg{}, mLog);
    }
    for (Task* sequence : sequences) {
        if (sequence->cancelled || gone(*sequence)) continue;
        if (!sequence->nextFrame && sequence->due > now + kDueSlack) continue;
        advance(*sequence, now);
    }
    std::erase_if(mTasks, [](const std::unique_ptr<Task>& t) { return t->cancelled; });
}

// Frees tasks at once, so it must not be called from work that tick is running, whose lists hold
// raw pointers.
void Scheduler::prune() {
    std::erase_if(mTasks, [](const std::unique_ptr<Task>& t) { return t->cancelled || !t->target; });
}

}  // namespace engine
