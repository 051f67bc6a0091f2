#pragma once
// The desktop window host: opens the window, the GL context and the sound device, then runs the
// runtime's frames with the SDL events as input, draws each frame and holds it to 60 fps. The fps
// shows in the title. When the window loses focus or is minimised the game stands still (no frames,
// pointers and keys let go) and its sound is suspended, until the window is back.
//
// A phone's lifecycle reaches it through AppLifecycle: SDL's application events on Android, and on
// the desktop minimising the window (background) and restoring it (foreground). In the background
// nothing runs or draws; low memory drops the renderer's rebuildable GPU copies; a lost context
// (SDL's device reset, or `lifecycle contextloss`) rebuilds the renderer on a new context.
//
// The session is recorded as it is played when the host's recorder was started (the launcher does);
// F9, or three fingers held on the screen for a second, keeps the session as a recording in the
// settings folder's recordings/ and says where. With `replayFrame` set, the window plays a
// recording instead of taking input: each frame's time step comes from it, and `afterReplayFrame`
// checks the state after the frame (false ends the run with exit code 1).
//
// For scripts that tap the window as a finger would (scripts/record-sessions.sh):
// FARMSIM_CONTROLS_FILE=FILE in the environment makes the window write, a few times a second, each
// control a finger could press now, one a line: "PATH X Y" with X, Y the window pixel of its centre
// (origin top left).
//
// For tools and tests: `frames` stops after that many frames, each advancing exactly 1/60 s so the
// picture is the same every run, and `screenshot` saves the last one as PNG; focus changes are then
// ignored, as they are when a caller steps the frames itself (`scripted`). `stats` prints the frame
// rate, draw calls and triangles.
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "frame_stats.h"
#include "platform/lifecycle/app_lifecycle.h"
#include "platform/render/shader_dialect.h"

union SDL_Event;

namespace engine {

class Host;
class GlWindow;
class RenderSystem;
class MixerBackend;
class InputBridge;
class Log;

struct WindowOptions {
    std::string title = "farmsim";
    glm::ivec2 size{1280, 720};
#if defined(__ANDROID__)
    GlDialect dialect = GlDialect::Es30;  // a phone's GPU speaks OpenGL ES
#else
    GlDialect dialect = GlDialect::Core33;  // FARMSIM_GL=es in the environment picks ES 3.0 (core: 3.3 core)
#endif
    // FARMSIM_WINDOW_SIZE=WxH in the environment overrides `size`.
    std::optional<long long> frames;
    std::optional<std::filesystem::path> screenshot;
    // Driven frame by frame by its caller (the automation console): open, then stepFrame.
    bool scripted = false;
    bool stats = false;
    // Lifecycle events posted before the given frame (1 = the first), for tests of an automated run.
    std::vector<std::pair<long long, AppEvent>> lifecycleEvents;
    bool sound = true;
    bool hidden = false;
    std::filesystem::path fontFile;  // empty: findUiFont()
    std::ostream* out = nullptr;     // where --stats prints; null: standard output
    // Pixels of the drawable the UI keeps clear of at the left, top, right and bottom, as a phone's
    // notch and rounded corners would ask. FARMSIM_SAFE_AREA=L,T,R,B in the environment sets it; a
    // cutout the platform reports (display_cutout.h) takes its place.
    glm::vec4 safeAreaPixels{0.0f};
    std::function<std::optional<double>()> replayFrame;
    std::function<bool()> afterReplayFrame;
};

// FARMSIM_WINDOW_SIZE's "WxH" with both in 64..8192, nothing before or after; FARMSIM_SAFE_AREA's
// "L,T,R,B" in pixels. Nothing when the text is not one.
std::optional<glm::ivec2> parseWindowSize(const std::string& text);
std::optional<glm::vec4> parseSafeArea(const std::string& text);

// DejaVu Sans: data/fonts/DejaVuSans.ttf under the data root if the game ships one, else the copy
// of the Debian package fonts-dejavu-core.
std::filesystem::path findUiFont(const std::filesystem::path& dataRoot);

class WindowHost {
public:
    // What is wrong with the FARMSIM_GL and FARMSIM_WINDOW_SIZE settings of the environment, or
    // empty: FARMSIM_GL is "es" or "core", FARMSIM_WINDOW_SIZE is WIDTHxHEIGHT (64 to 8192 each).
    static std::string environmentProblem();
    WindowHost(Host& host, WindowOptions options);
    ~WindowHost();
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    // Runs until the game quits, the window closes or the frame count is reached. Returns the exit
    // code: the game's own, or 1 if the window or the screenshot failed.
    int run();
    const FrameStats& stats() const { return mStats; }

    // For a caller that runs the frames itself (the automation console in the window): `open` opens
    // the window, then each `stepFrame` takes the window's events, runs one frame of exactly 1/60 s
    // and shows it. False when the window did not open, or is closed.
    bool open();
    bool stepFrame();
    // Saves the picture the window shows now as PNG; the problem in words, or empty when saved.
    std::string screenshotTo(const std::filesystem::path& file);

private:
    bool start();
    void startSound(Log& log);  // the sound device, and the clips made on a worker thread
    void pollEvents();
    void updateSafeArea();  // the setting in pixels, as fractions of the current drawable
    void letGoUnderAds();
    // The bug-report key: saves the session kept in memory and says where.
    void keepRecording();
    void watchThreeFingers(double now);
    void writeControls(long long frame);
    void suspend(bool suspended);
    void onLifecycle(AppEvent event);
    void postLifecycle(AppEvent event);
    bool rebuildRenderer();
    void updateTitle(double now);
    bool saveScreenshot();
    bool automated() const { return mOptions.frames || mOptions.scripted || mOptions.replayFrame; }
    // An automated run's last frame came in the background: says so, and fails a screenshot it asked for.
    void endInTheBackground(long long frame);

    Host& mHost;
    WindowOptions mOptions;
    std::unique_ptr<GlWindow> mWindow;
    std::unique_ptr<RenderSystem> mRenderer;
    std::unique_ptr<MixerBackend> mMixer;
    std::unique_ptr<InputBridge> mInput;
    FrameStats mStats;
    bool mQuit = false;
    bool mSuspended = false;
    bool mMinimised = false;
    bool mAdWasUp = false;
    double mLastTitle = -1.0;
    double mLastStatsLine = 0.0;
    int mExitCode = 0;
    int mLifecycleListener = 0;
    bool mResetPacer = false;
    double mThreeFingersSince = -1.0;
    bool mThreeFingersKept = false;
};

}  // namespace engine
