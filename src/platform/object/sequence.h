#pragma once
// Timed sequences: C++20 coroutines that wait seconds of game time.
//
//   engine::Sequence GameLogic::setoffGood() {
//       co_await engine::WaitSeconds{5.0f};
//       GoodJob->setActive(false);
//   }
//   component.startSequence(setoffGood());
//
// A sequence runs at once up to its first wait, then resumes in the scheduler's pass of the frame in
// which its wait has run out. Time scale 0 holds it; `WaitFrame` resumes it in the next frame's pass.
#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

class Sequence {
public:
    struct promise_type {
        double waitSeconds = 0.0;
        bool waitFrame = false;
        std::exception_ptr failure;

        Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle handle) : mHandle(handle) {}
    Sequence(Sequence&& other) noexcept : mHandle(std::exchange(other.mHandle, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            destroy();
            mHandle = std::exchange(other.mHandle, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { destroy(); }

    bool valid() const { return static_cast<bool>(mHandle); }
    bool done() const { return !mHandle || mHandle.done(); }
    // Runs to the next wait; returns false once finished.
    bool resume() {
        if (done()) return false;
        mHandle.promise().waitSeconds = 0.0;
        mHandle.promise().waitFrame = false;
        mHandle.resume();
        if (mHandle.promise().failure) std::rethrow_exception(std::exchange(mHandle.promise().failure, {}));
        return !mHandle.done();
    }
    double requestedWait() const { return mHandle ? mHandle.promise().waitSeconds : 0.0; }
    bool requestedFrame() const { return mHandle && mHandle.promise().waitFrame; }

private:
    void destroy() {
        if (mHandle) mHandle.destroy();
        mHandle = {};
    }
    Handle mHandle;
};

// co_await WaitSeconds{1.5f}: resume after 1.5 s of game time.
struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle handle) const noexcept { handle.promise().waitSeconds = seconds; }
    void await_resume() const noexcept {}
};

// co_await WaitFrame{}: resume in the next frame, whatever the time scale.
struct WaitFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle handle) const noexcept { handle.promise().waitFrame = true; }
    void await_resume() const noexcept {}
};

}  // namespace engine
