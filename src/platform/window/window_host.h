#pragma once
// The desktop window host: opens the window, the GL context and the sound device, then runs the
// runtime's frames with the SDL events as input, draws each frame and holds it to 60 fps. The fps
// shows in the title. When the window loses focus or is minimised the game stands still (no frames,
// pointers and keys let go) and its sound is suspended, until the window is back.
//
// For tools and tests: `frames` stops after that many frames, each advancing exactly 1/60 s so the
// picture is the same every run, and `screenshot` saves the last one as PNG; focus changes are then
// ignored. `stats` prints the frame rate, draw calls and triangles.
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "frame_stats.h"
#include "platform/render/shader_dialect.h"

union SDL_Event;

namespace engine {

class Host;
class GlWindow;
class RenderSystem;
class MixerBackend;
class InputBridge;

struct WindowOptions {
    std::string title = "farmsim";
    glm::ivec2 size{1280, 720};
    GlDialect dialect = GlDialect::Core33;  // FARMSIM_GL=es in the environment picks ES 3.0
    // FARMSIM_WINDOW_SIZE=WxH in the environment overrides `size`.
    std::optional<long long> frames;
    std::optional<std::filesystem::path> screenshot;
    bool stats = false;
    bool sound = true;
    bool hidden = false;
    std::filesystem::path fontFile;  // empty: findUiFont()
    std::ostream* out = nullptr;     // where --stats prints; null: standard output
};

// DejaVu Sans: data/fonts/DejaVuSans.ttf under the data root if the game ships one, else the copy
// of the Debian package fonts-dejavu-core.
std::filesystem::path findUiFont(const std::filesystem::path& dataRoot);

class WindowHost {
public:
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
    void pollEvents();
    // True when the ad layer takes an input event: a press on a banner or an ad's buttons, and every
    // input while a full-screen ad is up.
    bool adLayerTakes(const SDL_Event& event);
    void letGoUnderAds();
    void suspend(bool suspended);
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
};

} // namespace engine
