/*
 * Turns a split script line into a command row with typed arguments, or throws a ScriptError that
 * says what is wrong with it. The rows live in one static table; parseCommand looks for a two-word
 * name first and a single word second, then walks the row's arguments and has convert check each
 * word against its ArgType. The result points into the table and holds the values in row order,
 * ready for the row's handler. Which commands a recording keeps is a separate list of first words.
 */
#include "command_table.h"

#include <cmath>
#include <limits>

#include "command_handlers.h"
#include "console_error.h"

namespace engine {

namespace cc = console_commands;

// An optional argument is shown in brackets and the others bare, so `call` gives "call TARGET
// METHOD [ARG]". Choices appear with their bars, as in "toggle PATH on|off".
std::string CommandSpec::usage() const {
    std::string out = name;
    for (const ArgSpec& a : args) out += a.type == ArgType::OptionalRest ? std::string(" [") + a.name + "]" : std::string(" ") + a.name;
    return out;
}

const std::vector<CommandSpec>& commandTable() {
    using A = ArgType;
    // Built on the first call and kept for the rest of the run: findSpec and ParsedCommand hold
    // pointers into it. Handlers read arguments by index, so the order within a row is a contract
    // with its handler; setPref takes in[1] as VALUE. A Rest or OptionalRest must come last, since
    // parseCommand stops there. An argument without a third value, such as N of `print log`, has
    // no upper limit.
    static const std::vector<CommandSpec> table = {
        {"load", {{"SCENE", A::Rest}}, cc::load},
        {"frames", {{"N", A::Count, static_cast<double>(kMaxFramesPerLine)}}, cc::frames},
        {"wait", {{"S", A::Seconds, kMaxSecondsPerLine}}, cc::wait},
        {"waitgame", {{"S", A::Seconds, kMaxSecondsPerLine}}, cc::waitGame},
        {"call", {{"TARGET", A::Word}, {"METHOD", A::Word}, {"ARG", A::OptionalRest}}, cc::call},
        {"click", {{"PATH", A::Word}}, cc::click},
        {"down", {{"PATH", A::Word}}, cc::buttonDown},
        {"up", {{"PATH", A::Word}}, cc::buttonUp},
        {"toggle", {{"PATH", A::Word}, {"on|off", A::Choice}}, cc::toggle},
        {"slider", {{"PATH", A::Word}, {"VALUE", A::Number}}, cc::slider},
        {"tap", {{"X", A::Number}, {"Y", A::Number}}, cc::tap},
        {"closead", {}, cc::closeAd},
        {"answerconsent", {{"accept|refuse|dismiss", A::Choice}}, cc::answerConsent},
        {"key", {{"KEY", A::Word}, {"down|up", A::Choice}}, cc::key},
        {"axis", {{"NAME", A::Word}, {"VALUE", A::Number}}, cc::axis},
        {"drive", {{"THROTTLE", A::Unit}, {"STEER", A::Unit}, {"BRAKE", A::Unit}}, cc::drive},
        {"move", {{"PATH", A::Word}, {"X", A::Number}, {"Y", A::Number}, {"Z", A::Number}}, cc::move},
        {"moveto", {{"PATH", A::Word}, {"OTHER", A::Word}}, cc::moveTo},
        {"setpref", {{"KEY", A::Word}, {"VALUE", A::Integer}}, cc::setPref},
        {"delpref", {{"KEY", A::Word}}, cc::deletePref},
        {"print pref", {{"KEY", A::Word}}, cc::printPref},
        {"print scene", {}, cc::printScene},
        {"print timescale", {}, cc::printTimeScale},
        {"print active", {{"PATH", A::Word}}, cc::printActive},
        {"print field", {{"TARGET", A::Word}, {"FIELD", A::Word}}, cc::printField},
        {"print position", {{"PATH", A::Word}}, cc::printPosition},
        {"print log", {{"N", A::Count}}, cc::printLog},
        {"print ads", {}, cc::printAds},
        {"print pressable", {}, cc::printPressable},
        {"expect pref", {{"KEY", A::Word}, {"OP", A::Op}, {"VALUE", A::Integer}}, cc::expectPref},
        {"expect scene", {{"NAME", A::Rest}}, cc::expectScene},
        {"expect timescale", {{"OP", A::Op}, {"V", A::Number}}, cc::expectTimeScale},
        {"expect active", {{"PATH", A::Word}, {"true|false", A::Choice}}, cc::expectActive},
        {"expect field", {{"TARGET", A::Word}, {"FIELD", A::Word}, {"OP", A::Op}, {"VALUE", A::Rest}}, cc::expectField},
        {"expect log", {{"TEXT", A::Rest}}, cc::expectLog},
        {"expect ads", {{"shown|banners|consent", A::Choice}, {"VALUE", A::Rest}}, cc::expectAds},
        {"ads", {{"SETTING", A::Word}, {"VALUE", A::Rest}}, cc::ads},
        {"lifecycle", {{"background|foreground|lowmemory|contextloss", A::Choice}}, cc::lifecycle},
        {"screenshot", {{"FILE", A::Rest}}, cc::screenshot},
        {"record", {{"FILE|stop", A::Rest}}, cc::record},
        {"replay", {{"FILE", A::Rest}}, cc::replay},
    };
    return table;
}

// Expects the first word of a line alone, so "print pref" and "print" both give false. A new
// command that changes the game stays out of this answer until its name is added here as well as
// to the table.
bool isRecordedCommand(const std::string& verb) {
    static const char* const kRecorded[] = {"load", "call",      "click", "down",    "up",           "toggle",  "slider",
                                            "key",  "axis",      "drive", "move",    "moveto",       "setpref", "delpref",
                                            "ads",  "lifecycle", "tap",   "closead", "answerconsent"};
    for (const char* name : kRecorded) {
        if (verb == name) return true;
    }
    return false;
}

namespace {

// The match is exact and case-sensitive over the full name: "print" alone finds nothing, because
// the rows hold only "print pref" and its siblings. Null means no such row.
const CommandSpec* findSpec(const std::string& name) {
    for (const CommandSpec& spec : commandTable()) {
        if (spec.name == name) return &spec;
    }
    return nullptr;
}

// "pref, scene, timescale, ..." for a verb that has kinds, or empty.
std::string kindsOf(const std::string& verb) {
    std::string out;
    for (const CommandSpec& spec : commandTable()) {
        // rfind from position 0 tests only the start of the name. The space after the verb keeps
        // "move" from matching "moveto", and substr skips both, so "print pref" yields "pref".
        if (spec.name.rfind(verb + " ", 0) == 0) out += (out.empty() ? "" : ", ") + spec.name.substr(verb.size() + 1);
    }
    return out;
}

// Compares whole alternatives, never parts. For "on|off" and "off", the first pass compares "on"
// and moves start to 3; the second finds no bar and compares the last three characters, which
// match. "of" would match neither.
bool isChoice(const std::string& alternatives, const std::string& word) {
    std::size_t start = 0;
    while (start <= alternatives.size()) {
        const std::size_t bar = alternatives.find('|', start);
        const std::size_t end = bar == std::string::npos ? alternatives.size() : bar;
        if (alternatives.compare(start, end - start, word) == 0) return true;
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return false;
}

std::string shortNumber(double v) {
    // The cast drops the fraction, so 3600.0 reads "3600" and not "3600.000000". This suits the
    // table's limits, which are whole numbers.
    std::string text = std::to_string(static_cast<long long>(v));
    return text;
}

// Keeps the word itself in text for every type and adds the one converted field the type calls
// for: integer, number or op. A handler must read the field that fits its row, as the others keep
// their defaults.
ParsedArg convert(const CommandSpec& spec, const ArgSpec& arg, const std::string& word) {
    ParsedArg out;
    out.text = word;
    // Leaves by throwing, so the code after a failed parse never dereferences an empty result.
    auto refuse = [&](const std::string& what) {
        throw ScriptError(spec.name + ": " + arg.name + " '" + word + "' is not " + what + " (usage: " + spec.usage() + ")");
    };
    switch (arg.type) {
    case ArgType::Word:
        if (word.empty()) refuse("a name");
        break;
    case ArgType::Count: {
        const auto v = parseInteger(word);
        if (!v || *v < 0) refuse("a whole number >= 0");
        // The limit itself is allowed: `frames 216000` passes and `frames 216001` is refused. A
        // max of 0 skips the test.
        if (arg.max > 0 && static_cast<double>(*v) > arg.max) refuse("a whole number up to " + shortNumber(arg.max));
        out.integer = *v;
        break;
    }
    case ArgType::Integer: {
        const auto v = parseInteger(word);
        // Bounds the value here so that setPref can cast it to int without losing digits.
        if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max()) {
            refuse("a 32-bit whole number");
        }
        out.integer = *v;
        break;
    }
    case ArgType::Number:
    case ArgType::Seconds:
    case ArgType::Unit: {
        const auto v = parseNumber(word);
        if (!v) refuse("a number");
        if (arg.type == ArgType::Seconds && *v < 0) refuse("a number of seconds >= 0");
        // Number and Unit come through here too, but the message speaks of seconds, so a limit on
        // one of those would need its own wording.
        if (arg.max > 0 && *v > arg.max) refuse("a number of seconds up to " + shortNumber(arg.max));
        if (arg.type == ArgType::Unit && std::fabs(*v) > 1.0) refuse("a number from -1 to 1");
        out.number = *v;
        break;
    }
    case ArgType::Choice:
        if (!isChoice(arg.name, word)) refuse(std::string("one of ") + arg.name);
        break;
    case ArgType::Op: {
        const auto op = parseCompareOp(word);
        if (!op) refuse("one of == != < <= > >=");
        out.op = *op;
        break;
    }
    // parseCommand takes the rest of a line itself and does not call convert for it; these cases
    // only complete the switch.
    case ArgType::Rest:
    case ArgType::OptionalRest: break;
    }
    return out;
}

}  // namespace

ParsedCommand parseCommand(const ScriptLine& line) {
    const std::string& verb = line.word(0);
    ParsedCommand parsed;
    std::size_t first = 1;
    // The longer name goes first, so "print pref KEY" finds its row and its arguments start at
    // word 2. For "click PATH" the two-word lookup fails, first stays 1 and the single verb is
    // tried next.
    if (line.size() >= 2) {
        parsed.spec = findSpec(verb + " " + line.word(1));
        if (parsed.spec) first = 2;
    }
    if (!parsed.spec) parsed.spec = findSpec(verb);
    if (!parsed.spec) {
        // A verb that is only the first half of names, like `print`, has kinds to offer; one
        // without kinds is simply unknown.
        const std::string kinds = kindsOf(verb);
        if (kinds.empty()) throw ScriptError("unknown command '" + verb + "'");
        if (line.size() < 2) throw ScriptError(verb + " needs one of: " + kinds);
        throw ScriptError("unknown kind of " + verb + " '" + line.word(1) + "' (one of: " + kinds + ")");
    }

    const CommandSpec& spec = *parsed.spec;
    bool tookRest = false;
    for (std::size_t i = 0; i < spec.args.size(); ++i) {
        const ArgSpec& arg = spec.args[i];
        const std::size_t at = first + i;
        const bool rest = arg.type == ArgType::Rest || arg.type == ArgType::OptionalRest;
        if (at >= line.size()) {
            if (arg.type == ArgType::OptionalRest) {
                // An entry is stored even for a missing optional argument, so that the handler can
                // index it and ask for present; `call` reads in[2] either way.
                ParsedArg absent;
                absent.present = false;
                parsed.args.push_back(absent);
                continue;
            }
            throw ScriptError(spec.name + ": missing " + arg.name + " (usage: " + spec.usage() + ")");
        }
        if (rest) {
            ParsedArg all;
            all.text = line.rest(at);
            parsed.args.push_back(std::move(all));
            tookRest = true;
            break;
        }
        parsed.args.push_back(convert(spec, arg, line.word(at)));
    }
    // Taking the rest uses up the line, so only rows without it are counted. "click a b" has 3
    // words against 1 + 1 and is refused.
    if (!tookRest && line.size() > first + spec.args.size()) {
        throw ScriptError(spec.name + ": too many arguments (usage: " + spec.usage() + ")");
    }
    return parsed;
}

}  // namespace engine
