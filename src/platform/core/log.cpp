/*
 * Feeds every message to one spdlog logger whose sinks are a bounded in-memory tail and, on
 * request, a console. The tail also gets debug lines, while the console starts at info. A mutex of
 * its own guards the tail, so it can be read while other threads log. Positions in it count all
 * lines ever written rather than deque indexes, which keeps a mark meaningful after old lines are
 * dropped.
 */
#include "log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>
#if defined(__ANDROID__)
#include <spdlog/sinks/android_sink.h>
#endif

namespace engine {

void LogTail::push(std::string line) {
    std::lock_guard lock(mMutex);
    mLines.push_back(std::move(line));
    ++mTotal;
    // Each push adds one line, so dropping one holds the bound. mTotal still counts the dropped
    // line.
    if (mLines.size() > mCapacity) mLines.pop_front();
}

std::vector<std::string> LogTail::last(std::size_t count) const {
    std::lock_guard lock(mMutex);
    const std::size_t n = std::min(count, mLines.size());
    return {mLines.end() - static_cast<std::ptrdiff_t>(n), mLines.end()};
}

std::vector<std::string> LogTail::linesSinceMark() const {
    std::lock_guard lock(mMutex);
    const std::size_t firstKept = mTotal - mLines.size();
    // With 2100 lines written and 2000 kept, firstKept is 100: a mark of 150 skips 50 kept lines,
    // while a mark of 50 is raised to 100 and returns all that remain.
    const std::size_t from = std::max(mMark, firstKept) - firstKept;
    return {mLines.begin() + static_cast<std::ptrdiff_t>(from), mLines.end()};
}

void LogTail::mark() {
    std::lock_guard lock(mMutex);
    mMark = mTotal;
}

std::size_t LogTail::totalWritten() const {
    std::lock_guard lock(mMutex);
    return mTotal;
}

namespace {

// Keeps the bare message text; the console compares against the exact texts the game writes.
class TailSink final : public spdlog::sinks::base_sink<std::mutex> {
public:
    explicit TailSink(std::shared_ptr<LogTail> tail) : mTail(std::move(tail)) {}

protected:
    // The payload is a view that need not end in a null, so it is copied by its bounds.
    void sink_it_(const spdlog::details::log_msg& msg) override { mTail->push(std::string(msg.payload.begin(), msg.payload.end())); }
    void flush_() override {}

private:
    std::shared_ptr<LogTail> mTail;
};

}  // namespace

Log::Log(bool echoToConsole) : mTail(std::make_shared<LogTail>()) {
    std::vector<spdlog::sink_ptr> sinks;
    sinks.push_back(std::make_shared<TailSink>(mTail));
    if (echoToConsole) {
#if defined(__ANDROID__)
        // A phone's standard error goes nowhere: the system log (logcat) under the tag "farmsim",
        // which gives each line its level.
        auto console = std::make_shared<spdlog::sinks::android_sink_mt>("farmsim");
        console->set_pattern("%v");
#else
        auto console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        console->set_pattern("[%L] %v");
#endif
        console->set_level(spdlog::level::info);
        sinks.push_back(console);
    }
    mLogger = std::make_shared<spdlog::logger>("farmsim", sinks.begin(), sinks.end());
    mLogger->set_level(spdlog::level::debug);
    mLogger->flush_on(spdlog::level::err);
}

Log::~Log() = default;

// The text is already whole: the plain overload skips formatting (and its template code).
void Log::info(const std::string& text) { mLogger->log(spdlog::level::info, spdlog::string_view_t(text)); }
void Log::error(const std::string& text) { mLogger->log(spdlog::level::err, spdlog::string_view_t(text)); }
void Log::debug(const std::string& text) { mLogger->log(spdlog::level::debug, spdlog::string_view_t(text)); }

}  // namespace engine
