#pragma once
// The one place that knows scaled from unscaled time.
//
// Game time (physics, delayed calls, sequences) runs at frame time x time scale; UI and the ad
// callbacks use unscaled time. Inside FixedUpdate the frame delta reads as the fixed step.
namespace engine {

class GameTime {
public:
    static constexpr float kFixedStep = 0.02f;
    static constexpr float kMaxFrameDelta = 0.333f;

    float deltaTime() const { return mInFixedStep ? kFixedStep : mDelta; }
    float unscaledDeltaTime() const { return mUnscaledDelta; }
    float fixedDeltaTime() const { return kFixedStep; }
    double gameClock() const { return mInFixedStep ? mFixedClock : mClock; }  // seconds of game time
    double fixedClock() const { return mFixedClock; }
    double unscaledClock() const { return mUnscaledClock; }
    double realtimeSinceStartup() const { return mUnscaledClock; }
    float timeScale() const { return mScale; }
    void setTimeScale(float scale) { mScale = scale < 0.0f ? 0.0f : scale; }
    long long frameCount() const { return mFrameCount; }
    bool inFixedStep() const { return mInFixedStep; }

    // Runtime internals: begin a frame of `unscaledDelta` seconds (capped), then take fixed steps.
    void beginFrame(double unscaledDelta);
    bool takeFixedStep();  // true while a whole fixed step of game time is due
    void endFixedSteps() { mInFixedStep = false; }
    // A frame while the app is in the background: real time passes, game time and frames do not.
    void passInBackground(double unscaledDelta);

private:
    float mScale = 1.0f;
    float mDelta = 0.0f;
    float mUnscaledDelta = 0.0f;
    double mClock = 0.0;
    double mFixedClock = 0.0;
    double mUnscaledClock = 0.0;
    double mAccumulator = 0.0;
    long long mFrameCount = 0;
    bool mInFixedStep = false;
};

}  // namespace engine
