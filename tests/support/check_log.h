#pragma once
// Catches what broken checks write, for the duration of one test (checks write to spdlog's default
// logger; the test runner reports them and carries on).
#include <memory>
#include <sstream>
#include <string>

#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

namespace testing_support {

class CheckLog {
public:
    CheckLog() : mPrevious(spdlog::default_logger()) {
        spdlog::set_default_logger(std::make_shared<spdlog::logger>("checks", std::make_shared<spdlog::sinks::ostream_sink_st>(mText)));
    }
    ~CheckLog() { spdlog::set_default_logger(mPrevious); }
    CheckLog(const CheckLog&) = delete;
    CheckLog& operator=(const CheckLog&) = delete;

    std::string text() const { return mText.str(); }
    bool has(const std::string& part) const { return text().find(part) != std::string::npos; }

private:
    std::ostringstream mText;
    std::shared_ptr<spdlog::logger> mPrevious;
};

}  // namespace testing_support
