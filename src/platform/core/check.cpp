/*
 * Holds the process-wide check mode and reports broken checks according to it. The mode is read
 * from the environment on first use, falling back to the build type, and can be replaced at any
 * time.
 */
#include "check.h"

#include <spdlog/spdlog.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

CheckMode defaultMode() {
    if (const char* env = std::getenv("FARMSIM_CHECKS")) {
        if (std::strcmp(env, "stop") == 0) return CheckMode::Stop;
        if (std::strcmp(env, "report") == 0) return CheckMode::Report;
        if (std::strcmp(env, "once") == 0) return CheckMode::ReportOnce;
    }
#ifdef NDEBUG
    return CheckMode::ReportOnce;
#else
    return CheckMode::Stop;
#endif
}

std::atomic<CheckMode>& modeSlot() {
    // A function-local static is ready even for checks that run during static initialisation
    // elsewhere.
    static std::atomic<CheckMode> mode{defaultMode()};
    return mode;
}

}  // namespace

CheckMode checkMode() { return modeSlot().load(); }
void setCheckMode(CheckMode mode) { modeSlot().store(mode); }

void checkFailed(const char* condition, const std::string& message, const char* file, int line, std::atomic<bool>& reported) {
    const CheckMode mode = checkMode();
    // The flag is touched in ReportOnce mode alone; the atomic exchange lets a single thread
    // report.
    if (mode == CheckMode::ReportOnce && reported.exchange(true)) return;
    const char* base = std::strrchr(file, '/');
    const std::string text = fmt::format("check failed: {} ({}, at {}:{})", message, condition, base ? base + 1 : file, line);
    spdlog::error(text);
    if (mode == CheckMode::Stop) {
        // Written directly as well, since abort does not flush the logger.
        std::fprintf(stderr, "%s\n", text.c_str());
        std::abort();
    }
}

}  // namespace engine
