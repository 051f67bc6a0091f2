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
// For tools and tests: `frames` stops after that many frames, each advancing exactly 1/60 s so the
// picture is the same every run, and `screenshot` saves the last one as PNG; focus changes are then
// ignored. `stats` prints the frame rate, draw calls and triangles.
#include <filesystem>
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
};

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

private:
    bool start();
    void startSound(Log& log);  // the sound device, and the clips made on a worker thread
    void pollEvents();
    void updateSafeArea();  // the setting in pixels, as fractions of the current drawable
    // True when the ad layer takes an input event: a press on a banner or an ad's buttons, and every
    // input while a full-screen ad is up.
    bool adLayerTakes(const SDL_Event& event);
    void letGoUnderAds();
    void suspend(bool suspended);
    void onLifecycle(AppEvent event);
    void postLifecycle(AppEvent event);
    bool rebuildRenderer();
    void updateTitle(double now);
    bool saveScreenshot();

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
};

}  // namespace engine
