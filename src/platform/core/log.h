#pragma once
// The platform log: spdlog with information and error levels, and an in-memory tail that the
// automation console and tests read back (`print log N`, `expect log TEXT`).
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace spdlog {
class logger;
}

namespace engine {

class LogTail {
public:
    explicit LogTail(std::size_t capacity = 2000) : mCapacity(capacity) {}
    void push(std::string line);
    std::vector<std::string> last(std::size_t count) const;
    // Lines written since the previous call to takeSince (the console's `expect log` window).
    std::vector<std::string> linesSinceMark() const;
    void mark();
    std::size_t totalWritten() const;

private:
    mutable std::mutex mMutex;
    std::size_t mCapacity;
    std::deque<std::string> mLines;
    std::size_t mTotal = 0;
    std::size_t mMark = 0;
};

class Log {
public:
    // echoToConsole: also write to standard error (the game and tools do; most tests do not).
    explicit Log(bool echoToConsole = true);
    ~Log();

    void info(const std::string& text);
    void error(const std::string& text);
    void debug(const std::string& text);

    LogTail& tail() { return *mTail; }
    const LogTail& tail() const { return *mTail; }

private:
    std::shared_ptr<LogTail> mTail;
    std::shared_ptr<spdlog::logger> mLogger;
};

}  // namespace engine
