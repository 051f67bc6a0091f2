// A store file that SQLite finds corrupt or not a database is moved aside, never deleted, the move is
// logged, and a fresh store works. (Files that cannot be written are kept: settings_store_open_failure_test.)
#include "platform/store/settings_store.h"

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>

#include <gtest/gtest.h>

#include "store_test_support.h"

namespace {

using engine::SettingsStore;
using store_test::TempFolder;

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeFile(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

std::string garbage(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7919 + 13) % 251);
    return bytes;
}

// A real store with enough keys to span about thirty pages.
void writeLargeStore(const TempFolder& folder) {
    engine::Log log(false);
    { SettingsStore store(log, folder.path()); }
    // One bulk transaction instead of 2000 synced writes; closing folds the log into the main file.
    store_test::rawQuery(folder.db(),
                         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                         "INSERT INTO kv SELECT 'level' || i || printf('%40s', 'x'), i FROM n");
}

void writeTruncatedStore(const TempFolder& folder, double keep) {
    writeLargeStore(folder);
    const auto size = static_cast<double>(std::filesystem::file_size(folder.db()));
    std::filesystem::resize_file(folder.db(), static_cast<std::uintmax_t>(size * keep));
}

// A file that is a sound store at first glance (it opens, its header reads) but has a damaged page.
void writeDamagedPage(const TempFolder& folder) {
    writeLargeStore(folder);
    std::fstream file(folder.db(), std::ios::binary | std::ios::in | std::ios::out);
    file.seekp(4096 * 10 + 8);  // the cell pointers of a table page
    file.write("\0\0\0\1", 4);
}

struct BrokenFile {
    const char* name;
    std::function<void(const TempFolder&)> make;
    const char* reason;          // how the store found out, as the log line gives it
    bool keepsBytes;             // the moved file must hold exactly what was there (not for a directory)
    bool hasCompanions = false;  // -wal and -shm files lie next to it
};

void PrintTo(const BrokenFile& broken, std::ostream* out) { *out << broken.name; }

class BrokenStoreFileTest : public ::testing::TestWithParam<BrokenFile> {};

TEST_P(BrokenStoreFileTest, IsMovedAsideAndAFreshStoreStarts) {
    const BrokenFile& broken = GetParam();
    TempFolder folder;
    broken.make(folder);
    const std::string before = broken.keepsBytes ? readFile(folder.db()) : "";

    engine::Log log(false);
    {
        SettingsStore store(log, folder.path());
        EXPECT_TRUE(store.isPersistent());
        EXPECT_FALSE(store.hasKey("coins"));
        store.setInt("coins", 150);
        EXPECT_EQ(store.getInt("coins"), 150);
    }

    const std::vector<std::string> aside = folder.entriesStartingWith("prefs.db.corrupt-");
    const auto mainFile = std::find_if(aside.begin(), aside.end(),
                                       [](const std::string& name) { return !name.ends_with("-wal") && !name.ends_with("-shm"); });
    ASSERT_NE(mainFile, aside.end());
    if (broken.keepsBytes) {
        EXPECT_EQ(readFile(folder.path() / *mainFile), before);
    }
    if (broken.hasCompanions) {
        // Moved with it, untouched: not folded into the file, not deleted on close.
        EXPECT_EQ(readFile(folder.path() / (*mainFile + "-wal")), garbage(100));
        EXPECT_TRUE(std::filesystem::exists(folder.path() / (*mainFile + "-shm")));
    }
    EXPECT_TRUE(store_test::logged(log, "moved it aside to " + *mainFile + " and started a fresh store"));
    EXPECT_TRUE(store_test::logged(log, broken.reason)) << log.tail().last(1).front();
    EXPECT_EQ(log.tail().last(1000).size(), 1u);  // one line, nothing else went wrong

    // The fresh file is a sound store of its own, and the next start leaves it alone.
    engine::Log again(false);
    SettingsStore reopened(again, folder.path());
    EXPECT_EQ(reopened.getInt("coins"), 150);
    EXPECT_FALSE(store_test::logged(again, "settings store"));
    EXPECT_EQ(folder.entriesStartingWith("prefs.db.corrupt-").size(), aside.size());
}

INSTANTIATE_TEST_SUITE_P(Files, BrokenStoreFileTest,
                         ::testing::Values(BrokenFile{"GarbageBytes", [](const TempFolder& f) { writeFile(f.db(), garbage(8192)); },
                                                      "(file is not a database)", true},
                                           BrokenFile{"GarbageWithLogFiles",
                                                      [](const TempFolder& f) {
                                                          writeFile(f.db(), garbage(4096));
                                                          writeFile(f.db().string() + "-wal", garbage(100));
                                                          writeFile(f.db().string() + "-shm", garbage(100));
                                                      },
                                                      "(file is not a database)", true, true},
                                           BrokenFile{"TruncatedDatabase", [](const TempFolder& f) { writeTruncatedStore(f, 0.5); },
                                                      "(database disk image is malformed)", true},
                                           BrokenFile{"HeaderOnly", [](const TempFolder& f) { writeTruncatedStore(f, 0.01); },
                                                      "(database disk image is malformed)", true},
                                           BrokenFile{"DamagedPage", writeDamagedPage, "(quick_check: On tree page", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsStoreRecoveryTest, AnEmptyFileIsANewStoreNotACorruptOne) {
    TempFolder folder;
    writeFile(folder.db(), "");
    engine::Log log(false);
    SettingsStore store(log, folder.path());
    store.setInt("coins", 1);
    EXPECT_EQ(store.getInt("coins"), 1);
    EXPECT_TRUE(folder.entriesStartingWith("prefs.db.corrupt-").empty());
    EXPECT_FALSE(store_test::logged(log, "settings store"));
}

TEST(SettingsStoreRecoveryTest, RepeatedCorruptionKeepsEveryMovedFile) {
    TempFolder folder;
    engine::Log log(false);
    for (int round = 0; round < 3; ++round) {
        writeFile(folder.db(), garbage(1024 + static_cast<std::size_t>(round)));
        SettingsStore store(log, folder.path());
        EXPECT_TRUE(store.isPersistent());
    }
    // Same second, same timestamp: the later moves take a numbered name instead of overwriting.
    EXPECT_EQ(folder.entriesStartingWith("prefs.db.corrupt-").size(), 3u);
}

}  // namespace
