#include "system.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>

#include "platform/core/log.h"

#if defined(__ANDROID__)
#include <SDL.h>
#endif

namespace engine {

namespace {

bool startsWithNoCase(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(),
                                                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

double steadySeconds() {
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

SystemServices::SystemServices(Log& log, Mode mode) : mLog(log), mMode(mode), mClock(steadySeconds) {}

bool SystemServices::isWebAddress(const std::string& url) {
    std::size_t rest = 0;
    if (startsWithNoCase(url, "https://"))
        rest = 8;
    else if (startsWithNoCase(url, "http://"))
        rest = 7;
    else
        return false;
    // Something must follow the scheme, and an address never holds spaces or control characters.
    return url.size() > rest && std::none_of(url.begin(), url.end(), [](char c) {
               const auto u = static_cast<unsigned char>(c);
               return u <= 0x20 || u == 0x7f;
           });
}

bool SystemServices::openUrl(const std::string& url) {
    if (!isWebAddress(url)) {
        mLog.error("open url refused (only http and https addresses): " + url);
        return false;
    }
    mLog.info("open url: " + url);
    if (mMode == Mode::Headless) return true;
    return launchOpener(url);
}

bool SystemServices::launchOpener(const std::string& url) {
#if defined(__ANDROID__)
    // The system hands the address to the browser or the store app through an intent.
    if (SDL_OpenURL(url.c_str()) != 0) {
        mLog.error(std::string("open url: ") + SDL_GetError());
        return false;
    }
    return true;
#else
    // Everything the child needs is built before fork: between fork and exec only async-signal-safe
    // calls are allowed.
    std::vector<char*> argv{mOpener.data(), const_cast<char*>(url.c_str()), nullptr};
    // The opener reports a failed exec through this pipe; a successful exec closes it empty.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        mLog.error("open url: could not start " + mOpener + ": " + std::strerror(errno));
        return false;
    }
    const pid_t child = fork();
    if (child == 0) {
        close(report[0]);
        // An intermediate child that exits at once: the opener is re-parented to init, so the game
        // neither waits for the browser nor leaves a zombie behind.
        const pid_t opener = fork();
        if (opener > 0) _exit(0);
        if (opener == 0) {
            const int devNull = open("/dev/null", O_RDWR);
            if (devNull >= 0) {
                dup2(devNull, STDIN_FILENO);
                dup2(devNull, STDOUT_FILENO);
            }
            execvp(argv[0], argv.data());
        }
        const int error = errno;  // a failed exec, or a failed fork of the opener
        [[maybe_unused]] const ssize_t written = write(report[1], &error, sizeof error);
        _exit(127);
    }
    int error = errno;
    close(report[1]);
    bool started = false;
    if (child > 0) {
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        ssize_t got;
        while ((got = read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
        }
        started = got == 0;
    }
    close(report[0]);
    if (!started) mLog.error("open url: could not start " + mOpener + ": " + std::strerror(error));
    return started;
#endif
}

void SystemServices::showToast(const std::string& text, ToastLength length) {
    mLog.info("toast: " + text);
    const double seconds = length == ToastLength::Long ? kLongToastSeconds : kShortToastSeconds;
#if defined(__ANDROID__)
    // The system's own toast, at the bottom of the screen as players know it; nothing to draw.
    (void)seconds;
    SDL_AndroidShowToast(text.c_str(), length == ToastLength::Long ? 1 : 0, -1, 0, 0);
#else
    const double now = mClock();
    mToasts.push_back({text, now + seconds, now});
#endif
}

std::vector<SystemServices::Toast> SystemServices::visibleToasts() {
    const double now = mClock();
    std::erase_if(mToasts, [now](const Toast& toast) { return toast.expiresAt <= now; });
    return {mToasts.begin(), mToasts.end()};
}

void SystemServices::setSafeArea(const SafeArea& area) {
    const auto clampInset = [](float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 0.4f) : 0.0f; };
    mSafeArea = {clampInset(area.left), clampInset(area.top), clampInset(area.right), clampInset(area.bottom)};
}

}  // namespace engine
