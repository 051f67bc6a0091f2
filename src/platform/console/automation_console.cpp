#include "automation_console.h"

#include <optional>

#include "command_table.h"
#include "console_error.h"
#include "console_session.h"
#include "platform/host/host.h"
#include "platform/replay/session_recorder.h"
#include "platform/runtime/runtime.h"
#include "script_line.h"

namespace engine {

namespace {

// Like std::getline, but stops taking characters one past the longest line allowed, so a script
// without line ends (a device, a binary file) cannot fill the memory.
bool readLine(std::istream& in, std::string& line) {
    line.clear();
    // The true argument keeps the sentry from skipping white space, which would swallow blank
    // lines and put the line numbers out.
    std::istream::sentry ok(in, true);
    if (!ok) return false;
    std::streambuf* buffer = in.rdbuf();
    while (true) {
        const int c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            // A last line without a line end still counts: it sets only eofbit, and the next call
            // fails at the sentry.
            in.setstate(line.empty() ? std::ios::eofbit | std::ios::failbit : std::ios::eofbit);
            return !line.empty();
        }
        if (c == '\n') return true;
        // Accepts one character more than the limit, so run() can tell a line that is too long
        // from one of exactly 65536.
        if (line.size() <= AutomationConsole::kMaxLineLength)
            line.push_back(static_cast<char>(c));
        else
            return true;  // the caller refuses the over-long line; the rest is never read
    }
}

}  // namespace

AutomationConsole::AutomationConsole(Host& host, std::ostream& out) : AutomationConsole(host, out, out) {}

AutomationConsole::AutomationConsole(Host& host, std::ostream& out, std::ostream& errors)
    : mHost(host), mOut(out), mErrors(errors), mSession(std::make_unique<ConsoleSession>(host, out)) {}

AutomationConsole::~AutomationConsole() = default;

void AutomationConsole::setDriver(ConsoleDriver driver) { mSession->setDriver(std::move(driver)); }

int AutomationConsole::run(std::istream& script) {
    std::string raw;
    int number = 0;
    while (readLine(script, raw)) {
        ++number;
        if (raw.size() > kMaxLineLength) {
            mErrors << "error line " << number << ": longer than " << kMaxLineLength << " characters" << std::endl;
            return kScriptError;
        }
        if (const int code = runLine(raw, number); code != kPassed) return code;
        // Looked at only after the line has passed, so a failure on the line that quits the game
        // still returns its own code.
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
        // A line that changes the game goes into the session's recording as it is.
        std::optional<SessionRecorder::CommandScope> recorded;
        if (isRecordedCommand(line->word(0))) recorded.emplace(mHost.services().recorder, line->text);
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

}  // namespace engine
