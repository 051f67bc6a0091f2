#pragma once
// Checks for preconditions that data or a caller can break. A broken check is reported with the
// condition, the message and the place; then, by the check mode:
//   Stop      - abort at the broken condition (debug builds), so it is seen where it happens;
//   Report    - log it every time and carry on with the safe value (tests that break a precondition
//               on purpose; set by the test runner's main);
//   ReportOnce - log the first break of each check and carry on (release builds).
// The mode can also be set with FARMSIM_CHECKS=stop|report|once in the environment.
//
//   ENGINE_CHECK(delay >= 0.0f, "a negative delay", /* returns */ false);
//   ENGINE_CHECK(body != nullptr, "no body");  // in a function returning void
//
// ENGINE_CHECK_HOLDS reports the same way and gives whether the condition held, for a caller that
// mends the value and goes on:
//
//   if (!ENGINE_CHECK_HOLDS(seconds >= 0.0f, "a negative delay")) seconds = 0.0f;
//
// Broken internal invariants of the platform stay plain asserts.
#include <atomic>
#include <string>

namespace engine {

enum class CheckMode { Stop, Report, ReportOnce };

CheckMode checkMode();
void setCheckMode(CheckMode mode);

// Reports a broken check (and aborts in Stop mode). `reported` is the site's own once-flag.
void checkFailed(const char* condition, const std::string& message, const char* file, int line, std::atomic<bool>& reported);

}  // namespace engine

#define ENGINE_CHECK(condition, message, ...)                                                      \
    do {                                                                                           \
        if (!(condition)) [[unlikely]] {                                                           \
            static std::atomic<bool> engineCheckReported{false};                                   \
            ::engine::checkFailed(#condition, (message), __FILE__, __LINE__, engineCheckReported); \
            return __VA_ARGS__;                                                                    \
        }                                                                                          \
    } while (false)

#define ENGINE_CHECK_HOLDS(condition, message)                                                 \
    ([&]() -> bool {                                                                           \
        if (condition) [[likely]]                                                              \
            return true;                                                                       \
        static std::atomic<bool> engineCheckReported{false};                                   \
        ::engine::checkFailed(#condition, (message), __FILE__, __LINE__, engineCheckReported); \
        return false;                                                                          \
    }())
