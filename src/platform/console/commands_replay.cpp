// Recording the session (`record FILE`, `record stop`) and replaying a recording (`replay FILE`).
#include <sstream>

#include "command_handlers.h"
#include "console_error.h"
#include "console_replay.h"
#include "console_session.h"
#include "platform/host/host.h"
#include "platform/replay/recording_reader.h"
#include "platform/replay/session_recorder.h"

namespace engine::console_commands {

void record(ConsoleSession& s, const CommandInput& in) {
    SessionRecorder* recorder = s.host().services().recorder;
    if (!recorder || !recorder->started()) throw ScriptError("record: this run keeps no recording of its session");
    // "stop" is a reserved word here, so it cannot serve as a bare file name.
    if (in.text(0) == "stop") {
        if (!recorder->recordingToFile()) throw ScriptError("record stop: no recording is being written");
        recorder->stopFile();
        // The path and frame count are read after stopFile, so the recorder has to keep both once
        // the file is closed.
        s.print("record stop: " + recorder->filePath().string() + ", " + std::to_string(recorder->frames()) + " frames");
        return;
    }
    // The session from its start: a replay must begin where the game began.
    std::string error;
    if (!recorder->recordTo(in.text(0), error)) throw ScriptError("record: " + error);
}

// Plays the recording in a second host built for it, not in the session's own. An unreadable file
// or a host that cannot be built is a ScriptError; a replay that ran but differed is a
// CheckFailure.
void replay(ConsoleSession& s, const CommandInput& in) {
    const std::string& file = in.text(0);
    Recording recording;
    try {
        recording = readRecording(readRecordingFile(file));
    } catch (const RecordingError& e) {
        throw ScriptError("replay: " + file + ": " + e.what());
    }
    std::string error;
    auto noAutopilot = [](Host&, const RecordingHeader& header) -> std::string {
        return header.launchValue("autoplay") ? "it was played by the autopilot: replay it with farmsim --replay" : "";
    };
    // A copy, so going headless and silencing the log echo leave the running session's options as
    // they are.
    HostOptions options = s.host().options();
    options.headless = true;
    options.echoLog = false;
    auto host = buildReplayHost(options, s.host().registerGame(), recording, noAutopilot, error);
    if (!host) throw ScriptError("replay: " + file + ": " + error);
    // Collects what the replay prints and is then dropped; only the outcome's text reaches the
    // console.
    std::ostringstream prints;
    const ReplayOutcome outcome = replayHeadless(*host, recording, prints);
    if (!outcome.same) throw CheckFailure("replay " + file + ": " + outcome.text);
    s.print("replay " + file + ": " + outcome.text);
}

}  // namespace engine::console_commands
