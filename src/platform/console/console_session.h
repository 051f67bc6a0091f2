#pragma once
// What the console's commands work on: the host, the output, the addressing of objects and the
// services a command needs, each reported clearly when this host does not offer it.
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "console_addressing.h"

namespace engine {

class EventSystem;
class Host;
class Input;
class Log;
class Runtime;
class SettingsStore;
class TouchScreen;
class VehicleSystem;
struct Services;
namespace ads {
class AdsSdk;
}

// What a host with a window lends the console: its own frame (events, the frame, the picture) in
// place of the headless one, and screenshots of what it shows.
struct ConsoleDriver {
    std::function<void()> frame;
    // Saves the picture on the screen now; the problem in words, or empty when it was saved.
    std::function<std::string(const std::filesystem::path& file)> screenshot;
};

class ConsoleSession {
public:
    ConsoleSession(Host& host, std::ostream& out);
    void setDriver(ConsoleDriver driver) { mDriver = std::move(driver); }
    const ConsoleDriver& driver() const { return mDriver; }

    Host& host() { return mHost; }
    Runtime& runtime();
    Log& log();
    const ConsoleAddressing& address() const { return mAddressing; }

    // One frame of the host's fixed delta; nothing once the game has quit.
    void frame();
    bool gameQuit() const;

    // The services some commands need; ScriptError naming `command` when the host has none.
    SettingsStore& prefs(const char* command);
    EventSystem& ui(const char* command);
    Input& input(const char* command);
    VehicleSystem& vehicles(const char* command);
    ads::AdsSdk& ads(const char* command);
    TouchScreen& touch(const char* command);

    // One line of output.
    void print(const std::string& line);

private:
    Host& mHost;
    std::ostream& mOut;
    ConsoleAddressing mAddressing;
    ConsoleDriver mDriver;
};

}  // namespace engine
