// Feeds arbitrary bytes to the automation console's line reader and command parser, line by line,
// as a script would give them. A bad line must be refused with ScriptError or ScriptSyntaxError.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/console/command_table.h"
#include "platform/console/console_error.h"
#include "platform/console/script_line.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::size_t begin = 0;
    int number = 0;
    while (begin <= text.size()) {
        std::size_t end = text.find('\n', begin);
        if (end == std::string::npos) end = text.size();
        ++number;
        try {
            if (const auto line = engine::splitScriptLine(text.substr(begin, end - begin), number)) {
                const engine::ParsedCommand command = engine::parseCommand(*line);
                if (!command.spec) __builtin_trap();  // parsed lines always name their command
            }
        } catch (const engine::ScriptSyntaxError&) {
        } catch (const engine::ScriptError&) {
        }
        begin = end + 1;
    }
    return 0;
}
