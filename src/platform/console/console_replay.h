#pragma once
// Replaying a recording in a host of its own: built from the recording's header (its seed, its
// stored keys kept in memory so a replay never touches the player's settings, its ad networks'
// behaviour), its first scene loaded, then every frame played with the recorded console lines run
// by a console on that host. The `--replay` option and the console's `replay` command both come
// through here.
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

#include "platform/host/host.h"
#include "platform/replay/recording.h"

namespace engine {

// What the launcher does before the first scene loads (the game's autopilot for a recording that
// had it). Returns a problem in words, or empty.
using ReplayLaunchStep = std::function<std::string(Host& host, const RecordingHeader& header)>;

// The host, its first scene loaded; null with `error` when the recording cannot start here.
std::unique_ptr<Host> buildReplayHost(HostOptions options, const Host::RegisterFn& registerGame, const Recording& recording,
                                      const ReplayLaunchStep& beforeLoad, std::string& error);

struct ReplayOutcome {
    bool same = false;
    std::string text;  // the summary, or where and how the state first differed
};

// Plays every frame headless; prints of recorded console lines go to `out`.
ReplayOutcome replayHeadless(Host& host, const Recording& recording, std::ostream& out);

// A line for a recording made on another kind of machine ("made on aarch64, replayed on x86_64:
// floating point may differ"), or empty.
std::string machineNote(const RecordingHeader& header);

}  // namespace engine
