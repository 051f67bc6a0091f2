#pragma once
// What stops a console script: a line it cannot carry out (exit 2) or a check that did not hold (exit 1).
#include <stdexcept>
#include <string>

namespace engine {

struct ConsoleError : std::runtime_error {
    ConsoleError(int code, const std::string& message) : std::runtime_error(message), exitCode(code) {}
    int exitCode;
};

// An unknown command, a bad argument, or something the line names that is not there.
struct ScriptError : ConsoleError {
    explicit ScriptError(const std::string& message) : ConsoleError(2, message) {}
};

// A failed `expect`, or a wait that cannot end; the message carries the actual value.
struct CheckFailure : ConsoleError {
    explicit CheckFailure(const std::string& message) : ConsoleError(1, message) {}
};

}  // namespace engine
