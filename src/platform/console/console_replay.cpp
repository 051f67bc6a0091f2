/*
 * Builds a host from a recording's header, then plays the recording on it headless. A host is
 * handed back only after the header is applied, the optional launch step has passed and the first
 * scene is loaded; otherwise the result is null and `error` holds the reason. During play,
 * recorded console lines go through a console on that same host, and the outcome tells whether the
 * replay matched.
 */
#include "console_replay.h"

#include <ostream>
#include <sstream>

#include "automation_console.h"
#include "command_table.h"
#include "platform/replay/recording_header.h"
#include "platform/replay/session_replayer.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene_loader.h"
#include "script_line.h"

namespace engine {

// `error` must come in empty: it doubles as the running state below, so text left in it would end
// the build.
std::unique_ptr<Host> buildReplayHost(HostOptions options, const Host::RegisterFn& registerGame, const Recording& recording,
                                      const ReplayLaunchStep& beforeLoad, std::string& error) {
    const RecordingHeader& header = recording.header;
    const std::string* scene = header.launchValue("scene");
    if (!scene || !SceneLoader::isValidSceneName(*scene)) {
        error = "the recording names no first scene";
        return nullptr;
    }
    // `options` is a copy, so the caller's own stay as they were. A header seed of 0 becomes 1; a
    // seed of 7 stays 7.
    options.prefsDir.reset();
    options.seed = header.seed != 0 ? header.seed : 1;
    auto host = std::make_unique<Host>(options, registerGame);
    if (!host->loader().sceneExists(*scene)) {
        error = "the recording starts in the scene '" + *scene + "', which this game does not have";
        return nullptr;
    }
    // A replay reads scene files as the recording did: the scene changes at the end of the frame after the request.
    host->runtime().setWaitForAsyncReads(true);
    // Problems are joined ("a; b") so one refusal lists them all; with any present, the launch
    // step is skipped.
    for (const std::string& problem : applyRecordingHeader(header, host->services())) {
        error += (error.empty() ? "" : "; ") + problem;
    }
    if (error.empty() && beforeLoad) error = beforeLoad(*host, header);
    if (!error.empty()) return nullptr;
    if (!host->runtime().loadSceneNow(*scene)) {
        error = "the scene '" + *scene + "' did not load (see the log)";
        return nullptr;
    }
    return host;
}

ReplayOutcome replayHeadless(Host& host, const Recording& recording, std::ostream& out) {
    std::ostringstream errors;
    AutomationConsole console(host, out, errors);
    int line = 0;
    // Gives nothing on success, else the reason. `line` goes up before the split can throw, so
    // refused lines count too.
    auto runCommand = [&](const std::string& text) -> std::optional<std::string> {
        // Only the lines a recording takes may come back from one.
        std::optional<ScriptLine> parsed;
        try {
            parsed = splitScriptLine(text, ++line);
        } catch (const std::exception&) {
        }
        if (!parsed || !isRecordedCommand(parsed->word(0))) return std::string("not a line a recording holds");
        // One stream serves all the lines: unless emptied, a failure would also carry text written
        // for earlier ones.
        errors.str("");
        if (console.runLine(text, line) != AutomationConsole::kPassed)
            return errors.str().empty() ? std::string("it failed") : errors.str();
        return std::nullopt;
    };
    SessionReplayer replayer(host.runtime(), host.inputPath(), recording, runCommand);
    ReplayOutcome outcome;
    outcome.same = replayer.runAll();
    outcome.text = outcome.same ? replayer.summary() : replayer.failure();
    if (outcome.same && !recording.ended) outcome.text += " (the recording stops without its end: the game it recorded stopped there)";
    return outcome;
}

std::string machineNote(const RecordingHeader& header) {
    if (header.machine == machineKind()) return {};
    return "made on " + (header.machine.empty() ? std::string("an unnamed machine") : header.machine) + ", replayed on " + machineKind() +
           ": floating point may differ between the two, and the first difference names the objects";
}

}  // namespace engine
