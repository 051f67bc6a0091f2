#pragma once
// The console's command table and the parsing of a line against it.
//
// Each command lists its argument kinds; parseCommand finds the command of a line and checks and
// converts its arguments before anything runs, so a bad line is refused whole (exit 2).
#include <string>
#include <vector>

#include "console_values.h"
#include "script_line.h"

namespace engine {

class ConsoleSession;

enum class ArgType {
    Word,          // any single word
    Count,         // a whole number >= 0
    Integer,       // a whole number that fits a stored key (32 bits)
    Number,        // a finite decimal number
    Seconds,       // a finite decimal number >= 0
    Unit,          // a decimal number in -1..1
    Choice,        // one of the alternatives of the name: "on|off"
    Op,            // == != < <= > >=
    Rest,          // the rest of the line (texts, scene names, values)
    OptionalRest,  // the rest of the line, if any
};

struct ArgSpec {
    const char* name;  // as the usage line shows it
    ArgType type;
    double max = 0.0;  // the largest Count or Seconds allowed (0: no limit)
};

// The longest run one `frames`, `wait` or `waitgame` line may ask for: an hour of the game at 60 fps.
inline constexpr long long kMaxFramesPerLine = 216000;
inline constexpr double kMaxSecondsPerLine = 3600.0;

struct ParsedArg {
    std::string text;  // the word (or the rest of the line) as given, without quotes
    long long integer = 0;
    double number = 0.0;
    CompareOp op = CompareOp::Equal;
    bool present = true;
};

struct CommandInput {
    const ScriptLine& line;
    std::vector<ParsedArg> args;

    const ParsedArg& operator[](std::size_t index) const { return args.at(index); }
    const std::string& text(std::size_t index) const { return args.at(index).text; }
};

using CommandHandler = void (*)(ConsoleSession&, const CommandInput&);

struct CommandSpec {
    std::string name;  // one word, or two for the kinds of `print` and `expect` ("print pref")
    std::vector<ArgSpec> args;
    CommandHandler run;
    std::string usage() const;
};

const std::vector<CommandSpec>& commandTable();

// Whether a line of this command changes the game, so a session recording keeps it (and a replay
// runs it again): load, call, the presses, keys and axes, drive, move, stored keys, ads, lifecycle.
bool isRecordedCommand(const std::string& verb);

struct ParsedCommand {
    const CommandSpec* spec = nullptr;
    std::vector<ParsedArg> args;
};

// Throws ScriptError: unknown command, wrong number of arguments, or a value of the wrong kind.
ParsedCommand parseCommand(const ScriptLine& line);

}  // namespace engine
