// A writer process killed with SIGKILL at random moments, again and again: no value it saw committed
// is lost, and the file always opens as a sound database.
#include "platform/store/settings_store.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <random>

#include <gtest/gtest.h>

#include "store_test_support.h"

namespace {

using engine::SettingsStore;
using store_test::TempFolder;

constexpr int kSlots = 64;
constexpr int kKills = 100;

std::string slotKey(int value) { return "slot" + std::to_string(value % kSlots); }

constexpr int kExitStaleRead = 3;

// The child: continues the counter where the last run left it and reports each value through the
// pipe once both of its writes have returned, that is, committed. Each write must read back at once
// (reads come from the store's copy in memory); a stale read ends the child with kExitStaleRead.
[[noreturn]] void runWriter(const std::filesystem::path& folder, int reportFd) {
    engine::Log log(false);
    SettingsStore store(log, folder);
    for (int value = store.getInt("counter") + 1;; ++value) {
        store.setInt(slotKey(value), value);
        store.setInt("counter", value);
        if (store.getInt(slotKey(value)) != value || store.getInt("counter") != value) _exit(kExitStaleRead);
        if (write(reportFd, &value, sizeof value) != static_cast<ssize_t>(sizeof value)) _exit(1);
    }
}

// Reads reported values until the deadline (while the child runs) or until end of file (once it died).
void drain(int fd, std::vector<int>& reported, std::chrono::steady_clock::time_point until) {
    for (;;) {
        int timeoutMs = -1;
        if (until != std::chrono::steady_clock::time_point::max()) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
            if (left.count() <= 0) return;
            timeoutMs = static_cast<int>(left.count());
        }
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, timeoutMs) <= 0) continue;
        int value;
        const ssize_t got = read(fd, &value, sizeof value);
        if (got <= 0) return;                                // the child has gone
        ASSERT_EQ(got, static_cast<ssize_t>(sizeof value));  // a 4-byte write into a pipe is atomic
        reported.push_back(value);
    }
}

TEST(SettingsStoreKillTest, NoCommittedValueIsLostWhenTheWriterIsKilled) {
    TempFolder folder;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // Up to 25 ms after the fork: some kills land while the store opens or recovers, most mid-write.
    std::uniform_int_distribution<int> delayUs(0, 25000);

    std::array<int, kSlots> slotAtLeast{};  // the highest value each slot was seen to commit
    int counterAtLeast = 0;                 // the last value reported, or found in the file by the previous check
    int totalReported = 0;
    int killsMidWriting = 0;
    for (int round = 0; round < kKills && !HasFailure(); ++round) {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            runWriter(folder.path(), pipeFds[1]);
        }
        close(pipeFds[1]);
        std::vector<int> reported;
        drain(pipeFds[0], reported, std::chrono::steady_clock::now() + std::chrono::microseconds(delayUs(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == kExitStaleRead) << "a write did not read back at once";
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself";
        drain(pipeFds[0], reported, std::chrono::steady_clock::time_point::max());
        close(pipeFds[0]);

        for (const int value : reported) slotAtLeast[static_cast<std::size_t>(value % kSlots)] = value;
        if (!reported.empty()) counterAtLeast = reported.back();
        totalReported += static_cast<int>(reported.size());
        killsMidWriting += reported.empty() ? 0 : 1;

        // First as SQLite itself sees the file: it opens, and a full integrity check passes.
        if (std::filesystem::exists(folder.db())) {
            ASSERT_EQ(store_test::rawQuery(folder.db(), "PRAGMA integrity_check"), std::vector<std::string>{"ok"})
                << "after kill " << round;
        }
        // Then as the game sees it: nothing moved aside, nothing reported, nothing lost.
        engine::Log log(false);
        SettingsStore store(log, folder.path());
        ASSERT_TRUE(folder.entriesStartingWith("prefs.db.corrupt-").empty()) << "after kill " << round;
        ASSERT_FALSE(store_test::logged(log, "settings store")) << log.tail().last(1).front();
        const int counter = store.getInt("counter");
        // The write after the last report may have committed too, but nothing beyond it.
        ASSERT_TRUE(counter == counterAtLeast || counter == counterAtLeast + 1)
            << "counter " << counter << ", expected at least " << counterAtLeast << ", after kill " << round;
        counterAtLeast = counter;
        for (int slot = 0; slot < kSlots; ++slot) {
            ASSERT_GE(store.getInt("slot" + std::to_string(slot)), slotAtLeast[static_cast<std::size_t>(slot)])
                << "slot " << slot << " after kill " << round;
        }
    }
    RecordProperty("committed_writes", totalReported);
    RecordProperty("kills_after_a_write", killsMidWriting);
    EXPECT_GT(totalReported, 0) << "no kill landed after a committed write";
}

}  // namespace
