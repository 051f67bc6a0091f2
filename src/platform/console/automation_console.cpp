#include "automation_console.h"

#include <optional>

#include "command_table.h"
#include "console_error.h"
#include "console_session.h"
#include "platform/runtime/host.h"
#include "platform/runtime/runtime.h"
#include "script_line.h"

namespace engine {

AutomationConsole::AutomationConsole(Host& host, std::ostream& out) : AutomationConsole(host, out, out) {}

AutomationConsole::AutomationConsole(Host& host, std::ostream& out, std::ostream& errors)
    : mHost(host), mOut(out), mErrors(errors), mSession(std::make_unique<ConsoleSession>(host, out)) {}

AutomationConsole::~AutomationConsole() = default;

int AutomationConsole::run(std::istream& script) {
    std::string raw;
    int number = 0;
    while (std::getline(script, raw)) {
        ++number;
        if (const int code = runLine(raw, number); code != kPassed) return code;
        if (mSession->gameQuit()) {
            mErrors << "line " << number << ": the game quit; the rest of the script is skipped" << std::endl;
            return mHost.runtime().exitCode();
        }
    }
    return kPassed;
}

int AutomationConsole::runLine(const std::string& raw, int number) {
    const std::string where = "line " + std::to_string(number) + ": ";
    std::optional<ScriptLine> line;
    ParsedCommand command;
    // Parsing first: a line that cannot be read runs nothing.
    try {
        line = splitScriptLine(raw, number);
        if (!line) return kPassed;
        command = parseCommand(*line);
    } catch (const std::exception& e) {
        mErrors << "error " << where << e.what() << std::endl;
        return kScriptError;
    }
    try {
        command.spec->run(*mSession, CommandInput{*line, std::move(command.args)});
    } catch (const CheckFailure& e) {
        mOut << "FAIL " << where << line->text << ": " << e.what() << std::endl;
        return kFailed;
    } catch (const ScriptError& e) {
        mErrors << "error " << where << line->text << ": " << e.what() << std::endl;
        return kScriptError;
    }
    return kPassed;
}

} // namespace engine
