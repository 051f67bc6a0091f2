#pragma once
// What the window and the headless runner do the same way before the first frame: pick the first
// scene, write the stored keys given with --setpref, and put the autopilot in place for --autoplay.
#include <iosfwd>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "command_line.h"

namespace engine {
class Host;
class SceneLoader;
enum class AppEvent;
struct RecordingHeader;
}

namespace farmsim {

// --scene, else the --autoplay level, else the start-up scene.
std::string firstScene(const CommandLine& commandLine, const engine::SceneLoader& loader);

// Writes the --setpref keys into the settings store.
void writeStoredKeys(const CommandLine& commandLine, engine::Host& host);

// A level opened with --scene: stores "level" (and "clear" when missing) as the level
// selection would, so a clear pays and unlocks.
void storeChosenLevel(const CommandLine& commandLine, const std::string& scene, engine::Host& host);

// For --autoplay: the autopilot, reporting to `out`. In the window the outcome stays on screen for a
// few seconds before the game quits.
void installAutopilot(const CommandLine& commandLine, engine::Host& host, bool windowed, std::ostream& out);

// The --lifecycle events in frame order (a stable sort keeps the order given within one frame).
std::vector<std::pair<long long, engine::AppEvent>> lifecycleSchedule(const CommandLine& commandLine);

// The --script file, opened before anything starts so a wrong name costs nothing; null for standard
// input ('-'). An exit code (2, with the reason on standard error) when it cannot be read.
struct ScriptSource {
    std::unique_ptr<std::istream> file;
    std::istream& stream() const;
};
std::optional<int> openScript(const CommandLine& commandLine, ScriptSource& out);
// Starts the session's recording (in memory; to the --record file too) just before the first
// scene loads, with what the launcher did in its header. An exit code if the file cannot be
// written, else nothing.
std::optional<int> startRecording(const CommandLine& commandLine, const std::string& scene, engine::Host& host, bool windowed);

// For a replay: the autopilot a recording was made with, as it was installed then.
std::string installRecordedAutopilot(engine::Host& host, const engine::RecordingHeader& header, std::ostream& out);

// All of the above, then loads the first scene. An exit code if the game cannot start, else nothing.
// `record`: keep a recording of the session (the window always does, for its bug-report key).
std::optional<int> startFirstScene(const CommandLine& commandLine, engine::Host& host, bool windowed, std::ostream& out,
                                   bool record = false);

}  // namespace farmsim
