/*
 * Gives console commands one place to reach the host: its runtime and log, its frames, its
 * optional services and the output stream.
 */
#include "console_session.h"

#include "console_error.h"
#include "platform/host/host.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/services.h"

namespace engine {

// Host and stream are held by reference, so both must outlive the session.
ConsoleSession::ConsoleSession(Host& host, std::ostream& out) : mHost(host), mOut(out), mAddressing(host.runtime()) {}

Runtime& ConsoleSession::runtime() { return mHost.runtime(); }

Log& ConsoleSession::log() { return mHost.log(); }

void ConsoleSession::frame() {
    // Checked before the driver, so a quit game gets no frame from a window either.
    if (gameQuit()) return;
    if (mDriver.frame) {
        mDriver.frame();
        return;
    }
    runtime().frame(mHost.frameDelta());
}

bool ConsoleSession::gameQuit() const { return mHost.runtime().quitRequested(); }

namespace {
// Turns an absent service into a ScriptError, so commands get a reference and need no null check.
// With "touch" the message reads "touch: the touch screen is not available in this host".
template <class T>
T& need(T* service, const char* command, const char* what) {
    if (!service) throw ScriptError(std::string(command) + ": " + what + " is not available in this host");
    return *service;
}
}  // namespace

SettingsStore& ConsoleSession::prefs(const char* command) { return need(mHost.services().prefs, command, "the settings store"); }

EventSystem& ConsoleSession::ui(const char* command) { return need(mHost.services().ui, command, "the UI event system"); }

Input& ConsoleSession::input(const char* command) { return need(mHost.services().input, command, "the input service"); }

VehicleSystem& ConsoleSession::vehicles(const char* command) { return need(mHost.services().vehicles, command, "the vehicle package"); }

ads::AdsSdk& ConsoleSession::ads(const char* command) { return need(mHost.services().ads, command, "the simulated ad networks"); }

TouchScreen& ConsoleSession::touch(const char* command) { return need(mHost.services().touch, command, "the touch screen"); }

// Flushed per line, so output is not left in the buffer while later commands run.
void ConsoleSession::print(const std::string& line) { mOut << line << '\n' << std::flush; }

}  // namespace engine
