#pragma once
// The automation console: runs a script of commands, one a line, against a host, the way tests, QA
// and the autopilot drive the real game (`farmsim --headless --script FILE`).
//
// The commands, the addressing of objects (PATH, TARGET) and the printed formats are those of
// ARCHITECTURE.md, "The automation console"; command_table.cpp lists them. The run stops at the first
// line that fails:
//   0  every line ran and every expectation held (or the game quit)
//   1  an `expect` did not hold, a `waitgame` found game time standing still, or a scene would not
//      load: "FAIL line N: <the line>: actual <value>" on the output
//   1  also: a click, down, up, toggle or slider on a control that cannot take input (inactive,
//      disabled, not interactable) or that something covers at its centre, and a setpref whose
//      write did not reach the store
//   2  an unknown command or a bad argument (also a PATH or TARGET that names nothing, an unknown
//      key name, a line longer than kMaxLineLength, frames above 216000 or a wait above 3600 s):
//      "error line N: ..." on the error stream
#include <istream>
#include <memory>
#include <ostream>
#include <string>

namespace engine {

class ConsoleSession;
class Host;
struct ConsoleDriver;

class AutomationConsole {
public:
    static constexpr int kPassed = 0;
    static constexpr int kFailed = 1;
    static constexpr int kScriptError = 2;
    // The longest script line, in characters.
    static constexpr std::size_t kMaxLineLength = 65536;

    // Prints and failures go to `out`, errors to `errors` (the same stream unless given).
    AutomationConsole(Host& host, std::ostream& out);
    AutomationConsole(Host& host, std::ostream& out, std::ostream& errors);
    ~AutomationConsole();

    // In a window: the window's frames and screenshots in place of the headless ones.
    void setDriver(ConsoleDriver driver);

    // Runs every line of `script` in order and returns the exit code.
    int run(std::istream& script);
    // Runs one line as line `number` of a script (a blank line or comment does nothing).
    int runLine(const std::string& line, int number);

private:
    Host& mHost;
    std::ostream& mOut;
    std::ostream& mErrors;
    std::unique_ptr<ConsoleSession> mSession;
};

}  // namespace engine
