#include "window_host.h"

#include "platform/system/system.h"

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include <SDL.h>
#include <unistd.h>

#include "display_cutout.h"
#include "frame_pacer.h"
#include "gl_window.h"
#include "input_bridge.h"
#include "platform/assets/assets.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/mixer_backend.h"
#include "platform/core/log.h"
#include "platform/host/host.h"
#include "platform/render/render_system.h"
#include "platform/render/screenshot.h"
#include "platform/replay/input_path.h"
#include "platform/replay/session_recorder.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene.h"
#include "platform/sdk/ads_sdk.h"
#include "platform/touch/touch_screen.h"
#include "platform/ui/event_system.h"
#include "platform/ui/selectable.h"

namespace engine {

namespace {

constexpr double kFrameDelta = 1.0 / 60.0;
constexpr double kKeptSeconds = 300.0;     // the bug-report key marks the last five minutes
constexpr double kLongPressSeconds = 1.0;  // three fingers held this long keep the recording

// How long this process has run, from the kernel's record of its start (Linux and Android); none
// where that cannot be read.
std::optional<double> processAge() {
    std::ifstream stat("/proc/self/stat");
    std::ifstream uptime("/proc/uptime");
    std::string line;
    double up = 0.0;
    if (!std::getline(stat, line) || !(uptime >> up)) return std::nullopt;
    // The fields after the command name, which may hold spaces, are plain numbers; the start is the 20th.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    for (int i = 0; i < 20 && fields >> field; ++i) {
    }
    const long ticks = sysconf(_SC_CLK_TCK);
    if (!fields || ticks <= 0) return std::nullopt;
    return up - std::stod(field) / static_cast<double>(ticks);
}

double secondsNow() {
    using Clock = std::chrono::steady_clock;
    static const Clock::time_point start = Clock::now();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

std::filesystem::path findUiFont(const std::filesystem::path& dataRoot) {
    const std::filesystem::path candidates[] = {dataRoot / "fonts" / "DejaVuSans.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
    for (const auto& c : candidates) {
        if (std::filesystem::exists(c)) return c;
    }
    return candidates[1];
}

std::optional<glm::ivec2> parseWindowSize(const std::string& text) {
    int w = 0, h = 0, used = 0;
    if (std::sscanf(text.c_str(), "%5dx%5d%n", &w, &h, &used) != 2 || used != static_cast<int>(text.size())) return std::nullopt;
    if (w < 64 || h < 64 || w > 8192 || h > 8192) return std::nullopt;
    return glm::ivec2(w, h);
}

std::optional<glm::vec4> parseSafeArea(const std::string& text) {
    float l = 0, t = 0, r = 0, b = 0;
    if (std::sscanf(text.c_str(), "%f,%f,%f,%f", &l, &t, &r, &b) != 4) return std::nullopt;
    return glm::vec4(l, t, r, b);
}

std::string WindowHost::environmentProblem() {
    if (const char* gl = std::getenv("FARMSIM_GL"); gl && std::string(gl) != "es" && std::string(gl) != "core") {
        return std::string("FARMSIM_GL='") + gl + "' is not 'es' (OpenGL ES 3.0) or 'core' (OpenGL 3.3 core)";
    }
    if (const char* size = std::getenv("FARMSIM_WINDOW_SIZE"); size && !parseWindowSize(size)) {
        return std::string("FARMSIM_WINDOW_SIZE='") + size + "' is not WIDTHxHEIGHT with each from 64 to 8192, like 2400x1080";
    }
    return {};
}

WindowHost::WindowHost(Host& host, WindowOptions options) : mHost(host), mOptions(std::move(options)) {
    if (const char* gl = std::getenv("FARMSIM_GL"); gl && std::string(gl) == "es") mOptions.dialect = GlDialect::Es30;
    // A phone's shape on the desktop, e.g. FARMSIM_WINDOW_SIZE=2400x1080 for 20:9.
    if (const char* size = std::getenv("FARMSIM_WINDOW_SIZE")) {
        if (const auto parsed = parseWindowSize(size)) mOptions.size = *parsed;
    }
    if (const char* inset = std::getenv("FARMSIM_SAFE_AREA")) {
        if (const auto parsed = parseSafeArea(inset)) mOptions.safeAreaPixels = *parsed;
    }
    if (mOptions.fontFile.empty()) mOptions.fontFile = findUiFont(host.options().dataRoot);
}

void WindowHost::updateSafeArea() {
    SystemServices* system = mHost.services().system;
    const glm::vec2 size = glm::max(glm::vec2(mWindow->drawableSize()), glm::vec2(1.0f));
    if (!system) return;
    const glm::vec4 px = displayCutout().value_or(mOptions.safeAreaPixels);
    mHost.inputPath().safeArea({px.x / size.x, px.y / size.y, px.z / size.x, px.w / size.y});
}

WindowHost::~WindowHost() {
    if (AppLifecycle* app = mHost.services().lifecycle; app && mLifecycleListener) app->removeListener(mLifecycleListener);
    if (AudioSystem* audio = mHost.services().audio) {
        audio->setSuspended(false);
        audio->setBackend(nullptr);
    }
    mMixer.reset();
    mRenderer.reset();  // GL objects go while the context is still there
    mWindow.reset();
}

bool WindowHost::start() {
    Log& log = mHost.log();
    startSound(log);
    GlWindowOptions w;
    w.title = mOptions.title;
    w.size = mOptions.size;
    w.dialect = mOptions.dialect;
    w.hidden = mOptions.hidden;
    mWindow = std::make_unique<GlWindow>();
    std::string error;
    if (!mWindow->open(w, error)) {
        log.error("window: " + error);
        return false;
    }
    log.info("window: " + mWindow->description() + (mWindow->vsyncOn() ? ", vsync" : ", no vsync"));
    mRenderer = std::make_unique<RenderSystem>(&log);
    if (!mRenderer->init(mWindow->dialect(), mOptions.fontFile, error)) {
        log.error("window: the renderer did not start: " + error);
        return false;
    }
    Services& services = mHost.services();
    if (services.lifecycle) {
        mLifecycleListener = services.lifecycle->addListener([this](AppEvent event) { onLifecycle(event); });
    }
    // Here the player closes the ads; they do not close themselves.
    if (services.ads) services.ads->screen().setInteractive(true);
    mInput = std::make_unique<InputBridge>(mHost.inputPath(), services.input, services.ui);
    mInput->setWindowSize(mWindow->windowSize(), mWindow->drawableSize());
    return true;
}

void WindowHost::startSound(Log& log) {
    if (Services& services = mHost.services(); mOptions.sound && services.audio) {
        mMixer = std::make_unique<MixerBackend>(&log);
        if (mMixer->open()) {
            services.audio->setBackend(mMixer.get());
            if (mHost.options().prefsDir) mMixer->keepClipsIn(*mHost.options().prefsDir / "clips");
            // The clips are made on a worker thread from here on, while the window and the renderer
            // start and the first frames show: a first start synthesises them all (a fifth of a
            // second), and the first play of each only waits if its clip is not made yet.
            std::vector<AudioClip*> clips;
            for (const auto& clip : mHost.assets().all<AudioClip>()) clips.push_back(clip.get());
            mMixer->prepareInBackground(clips);
        }
    }
}

void WindowHost::suspend(bool suspended) {
    // Automated runs (a frame count, a script) keep going whatever happens to the focus.
    if (automated() || suspended == mSuspended) return;
    mSuspended = suspended;
    if (AudioSystem* audio = mHost.services().audio) audio->setSuspended(suspended);
    if (suspended) mInput->releaseAll();
    mHost.log().info(suspended ? "window: lost focus, the game is paused" : "window: back in focus, the game goes on");
}

void WindowHost::postLifecycle(AppEvent event) {
    // Automated runs (a frame count, a script) see only the events their command line or script asks for.
    if (automated()) return;
    mHost.inputPath().lifecycle(static_cast<int>(event));
}

void WindowHost::onLifecycle(AppEvent event) {
    switch (event) {
    case AppEvent::EnterBackground:
        if (mInput) mInput->releaseAll();
        break;
    case AppEvent::EnterForeground:
        mResetPacer = true;  // the time away is not a frame's delta
        break;
    case AppEvent::LowMemory:
        if (mRenderer) mRenderer->trimMemory();
        break;
    case AppEvent::ContextLost:
        if (!rebuildRenderer()) {
            mExitCode = 1;
            mQuit = true;
        }
        break;
    }
}

bool WindowHost::rebuildRenderer() {
    Log& log = mHost.log();
    // The new renderer takes over what the game sees (particles in flight); the old one lets go of
    // its GL objects before the context goes, since the new context reuses the same names. On a
    // context that is really gone its deletes do nothing.
    auto fresh = std::make_unique<RenderSystem>(&log);
    fresh->takeOverSimulation(*mRenderer);
    mRenderer.reset();
    std::string error;
    if (!mWindow->recreateContext(error)) {
        log.error("window: " + error);
        return false;
    }
    if (!fresh->init(mWindow->dialect(), mOptions.fontFile, error)) {
        log.error("window: the renderer did not start again: " + error);
        return false;
    }
    mRenderer = std::move(fresh);
    log.info("window: new GL context, " + mWindow->description());
    return true;
}

void WindowHost::pollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            mQuit = true;
        } else if (e.type == SDL_WINDOWEVENT) {
            switch (e.window.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST: suspend(true); break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: suspend(false); break;
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN:
                // The desktop's stand-in for a phone sending the app to the background.
                mMinimised = true;
                suspend(true);
                postLifecycle(AppEvent::EnterBackground);
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN:
                mMinimised = false;
                postLifecycle(AppEvent::EnterForeground);
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED: mInput->setWindowSize(mWindow->windowSize(), mWindow->drawableSize()); break;
            default: break;
            }
        } else if (e.type == SDL_APP_WILLENTERBACKGROUND) {
            postLifecycle(AppEvent::EnterBackground);
        } else if (e.type == SDL_APP_DIDENTERFOREGROUND) {
            postLifecycle(AppEvent::EnterForeground);
        } else if (e.type == SDL_APP_LOWMEMORY) {
            postLifecycle(AppEvent::LowMemory);
        } else if (e.type == SDL_RENDER_DEVICE_RESET) {
            postLifecycle(AppEvent::ContextLost);
        } else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F9 && !e.key.repeat) {
            keepRecording();
        } else if (!mSuspended && !mOptions.replayFrame) {
            mInput->handle(e);
        }
    }
    if (!mOptions.replayFrame) mInput->endEvents();
}

void WindowHost::keepRecording() {
    SessionRecorder& recorder = mHost.recorder();
    SystemServices* system = mHost.services().system;
    const std::filesystem::path folder = mHost.options().prefsDir.value_or(std::filesystem::temp_directory_path()) / "recordings";
    const std::time_t now = std::time(nullptr);
    std::array<char, 32> stamp{};
    std::strftime(stamp.data(), stamp.size(), "%Y%m%d-%H%M%S", std::localtime(&now));
    const std::filesystem::path file = folder / ("session-" + std::string(stamp.data()) + ".rec");
    std::string error;
    if (!recorder.saveCopy(file, kKeptSeconds, error)) {
        mHost.log().error("recording: not kept: " + error);
        if (system) system->showToast("The recording was not kept: " + error);
        return;
    }
    mHost.log().info("recording: kept the session in " + file.string() + " (" + std::to_string(recorder.bytesKept() / 1024) + " KiB)");
    if (system) system->showToast("Recording kept: " + file.string());
}

void WindowHost::writeControls(long long frame) {
    static const char* const file = std::getenv("FARMSIM_CONTROLS_FILE");
    EventSystem* ui = mHost.services().ui;
    if (!file || !ui || frame % 10 != 0) return;
    const glm::vec2 window(mWindow->windowSize());
    const glm::vec2 drawable = glm::max(glm::vec2(mWindow->drawableSize()), glm::vec2(1.0f));
    std::ostringstream lines;
    for (Scene* scene : {&mHost.runtime().persistentScene(), &mHost.runtime().activeScene()}) {
        for (Selectable* control : scene->findComponents<Selectable>()) {
            if (!control->isActiveAndEnabled() || !control->interactable || !ui->reachesAtCentre(*control)) continue;
            const auto centre = ui->centreOf(*control);
            if (!centre) continue;
            const glm::vec2 at(centre->x * window.x / drawable.x, (drawable.y - centre->y) * window.y / drawable.y);
            lines << control->gameObject().path() << ' ' << static_cast<int>(at.x) << ' ' << static_cast<int>(at.y) << '\n';
        }
    }
    // Whole or not at all: a reader never sees half a list.
    const std::string part = std::string(file) + ".part";
    std::ofstream(part) << lines.str();
    std::error_code ec;
    std::filesystem::rename(part, file, ec);
}

void WindowHost::watchThreeFingers(double now) {
    // Three fingers held still for a second: a phone's way to the bug-report key.
    if (mInput->fingersDown() < 3) {
        mThreeFingersSince = -1.0;
        mThreeFingersKept = false;
        return;
    }
    if (mThreeFingersSince < 0.0) mThreeFingersSince = now;
    if (!mThreeFingersKept && now - mThreeFingersSince >= kLongPressSeconds) {
        mThreeFingersKept = true;
        keepRecording();
    }
}

void WindowHost::letGoUnderAds() {
    // A pedal or button held when a full-screen ad comes up is let go: its release goes to the ad.
    ads::AdsSdk* sdk = mHost.services().ads;
    const bool up = sdk && sdk->screen().fullScreenUp();
    if (up && !mAdWasUp) mInput->releaseAll();
    mAdWasUp = up;
}

void WindowHost::updateTitle(double now) {
    if (now - mLastTitle < 0.5) return;
    mLastTitle = now;
    const std::string state = mSuspended ? "paused" : std::to_string(static_cast<int>(mStats.recentFps() + 0.5)) + " fps";
    mWindow->setTitle(mOptions.title + " - " + state);
}

void WindowHost::endInTheBackground(long long frame) {
    // In the background nothing is drawn: the last frame has no picture to save.
    Log& log = mHost.log();
    if (!mOptions.screenshot) {
        log.info("window: the run ended in the background at frame " + std::to_string(frame) + "; its last frames were not drawn");
        return;
    }
    log.error("screenshot: " + mOptions.screenshot->string() + " not saved: the game is in the background at frame " +
              std::to_string(frame) + ", where nothing is drawn (a foreground event before it brings the picture back)");
    mExitCode = 1;
}

bool WindowHost::saveScreenshot() {
    const glm::ivec2 size = mWindow->drawableSize();
    std::string error;
    if (!writePng(readFramebuffer(size.x, size.y), *mOptions.screenshot, error)) {
        mHost.log().error("screenshot: " + error);
        return false;
    }
    mHost.log().info("screenshot: " + mOptions.screenshot->string() + " (" + std::to_string(size.x) + "x" + std::to_string(size.y) + ")");
    return true;
}

bool WindowHost::open() { return start(); }

bool WindowHost::stepFrame() {
    if (!mWindow || mQuit) return false;
    pollEvents();
    if (mQuit) return false;
    Runtime& runtime = mHost.runtime();
    AppLifecycle* app = mHost.services().lifecycle;
    if (app && app->inBackground()) {
        runtime.frame(kFrameDelta);  // nothing runs or draws, but the frame counts
        return true;
    }
    updateSafeArea();
    runtime.frame(kFrameDelta);
    letGoUnderAds();
    mRenderer->render(runtime, mWindow->drawableSize(), runtime.time().deltaTime());
    mWindow->swap();
    return !mQuit;
}

std::string WindowHost::screenshotTo(const std::filesystem::path& file) {
    if (!mWindow || !mRenderer) return "the window is not open";
    // The frame shown is drawn again as it stands (no time passes) and read before it is swapped.
    const glm::ivec2 size = mWindow->drawableSize();
    mRenderer->render(mHost.runtime(), size, 0.0f);
    std::string error;
    const bool written = writePng(readFramebuffer(size.x, size.y), file, error);
    mWindow->swap();
    if (!written) return error;
    mHost.log().info("screenshot: " + file.string() + " (" + std::to_string(size.x) + "x" + std::to_string(size.y) + ")");
    return {};
}

int WindowHost::run() {
    if (!start()) return 1;
    std::ostream& out = mOptions.out ? *mOptions.out : std::cout;
    Runtime& runtime = mHost.runtime();
    FramePacer pacer(60.0);
    double frameSeconds = kFrameDelta;
    long long frame = 0;
    AppLifecycle* app = mHost.services().lifecycle;
    auto nextEvent = mOptions.lifecycleEvents.begin();
    while (!mQuit && !runtime.quitRequested()) {
        pollEvents();
        for (; nextEvent != mOptions.lifecycleEvents.end() && nextEvent->first <= frame + 1; ++nextEvent) {
            mHost.inputPath().lifecycle(static_cast<int>(nextEvent->second));
        }
        if (mQuit) break;
        if (mResetPacer) {
            mResetPacer = false;
            pacer.reset();
            frameSeconds = kFrameDelta;
        }
        if (app && app->inBackground()) {
            // Nothing runs or draws; an automated run still counts its frames.
            if (mOptions.frames) {
                runtime.frame(kFrameDelta);
                if (++frame >= *mOptions.frames) {
                    endInTheBackground(frame);
                    break;
                }
                continue;
            }
            SDL_WaitEventTimeout(nullptr, 100);
            pacer.reset();
            continue;
        }
        if (mSuspended) {
            // Keep the last picture on screen while visible; otherwise just wait for the window.
            if (!mMinimised) {
                mRenderer->render(runtime, mWindow->drawableSize(), 0.0f);
                mWindow->swap();
            }
            updateTitle(secondsNow());
            SDL_WaitEventTimeout(nullptr, 100);
            pacer.reset();
            continue;
        }
        const double workStart = secondsNow();
        watchThreeFingers(workStart);
        // Frame times are kept to whole microseconds, so a recording holds each in three bytes.
        double delta = mOptions.frames ? kFrameDelta : std::round(frameSeconds * 1e6) / 1e6;
        if (mOptions.replayFrame) {
            const auto recorded = mOptions.replayFrame();
            if (!recorded) break;
            delta = *recorded;
        } else {
            updateSafeArea();
        }
        runtime.frame(delta);
        writeControls(frame);
        if (mOptions.afterReplayFrame && !mOptions.afterReplayFrame()) {
            mExitCode = 1;
            break;
        }
        if (!mOptions.replayFrame) letGoUnderAds();
        mRenderer->render(runtime, mWindow->drawableSize(), runtime.time().deltaTime());
        ++frame;
        const bool last = mOptions.frames && frame >= *mOptions.frames;
        if (last && mOptions.screenshot && !saveScreenshot()) mExitCode = 1;
        const double work = secondsNow() - workStart;
        mWindow->swap();
        if (frame == 1) {
            if (const auto age = processAge()) {
                mHost.log().info("window: first frame shown " + std::to_string(static_cast<int>(*age * 1000.0)) + " ms after start");
            }
        }
        frameSeconds = pacer.endFrame();
        mStats.add(frame == 1 ? kFrameDelta : frameSeconds, work, mRenderer->stats());
        const double now = secondsNow();
        updateTitle(now);
        if (mOptions.stats && !mOptions.frames && now - mLastStatsLine >= 1.0) {
            mLastStatsLine = now;
            out << "stats " << mStats.summary() << std::endl;
        }
        if (last) break;
    }
    if (mOptions.stats) out << "stats " << mStats.summary() << std::endl;
    if (mExitCode != 0) return mExitCode;
    return runtime.quitRequested() ? runtime.exitCode() : 0;
}

}  // namespace engine
