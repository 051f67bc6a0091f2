#pragma once
// Faults of the disk under the settings store, for tests: a layer over SQLite's default file system
// that records each write and sync of a database file and can end the process with SIGKILL just
// before one of them (the kill points of a game action), and a disk that is full.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace sqlite_faults {

// Puts the layer under every database opened from now on in this process (once; later calls do
// nothing). While nothing is recorded or failed it only passes the calls on.
void install();

// Records the writes and syncs from now on ("write prefs.db-wal", "sync prefs.db-wal"); with
// `killBefore`, the process ends with SIGKILL as it is about to make event number `killBefore`
// (from 0), before that event reaches the disk.
void startRecording(std::optional<std::size_t> killBefore = std::nullopt);
// The events since startRecording, and no more recording.
std::vector<std::string> stopRecording();

// While set, every write, truncate and allocation of a file fails with ENOSPC, as on a full disk,
// below SQLite (it sees what a real full disk gives it).
void setDiskFull(bool full);

}  // namespace sqlite_faults
