// A store that cannot be written when the game starts (a full disk, a file another process holds,
// a file or folder that cannot be written, a data folder that is a file, a table of another shape)
// is never moved aside: the game shows what the file holds, the console's setpref fails, and the
// player is told once, on the screen, that progress cannot be saved now. A disk that fills up
// during the run, or a table that starts refusing writes, is handled the same way, and the writes
// kept meanwhile are saved together once the file takes writes again.
#include <sqlite3.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/console/automation_console.h"
#include "platform/host/host.h"
#include "platform/store/settings_store.h"
#include "platform/store/store_shape.h"
#include "platform/system/system.h"
#include "store_test_support.h"
#include "support/sqlite_faults.h"

namespace {

using engine::SettingsStore;
using store_test::TempFolder;

constexpr int kCoins = 900;

std::string fileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void storeWithCoins(const TempFolder& folder) {
    engine::Log log(false);
    SettingsStore store(log, folder.path());
    store.setInt("coins", kCoins);
}

// A table made by hand in a new file, with the player's coins in it.
void tamperedStore(const TempFolder& folder, const std::vector<std::string>& sql) {
    std::ofstream(folder.db()).close();
    for (const std::string& statement : sql) store_test::rawQuery(folder.db(), statement);
}

bool chattr(const std::filesystem::path& path, const char* flag) {
    return std::system(("chattr " + std::string(flag) + " '" + path.string() + "' 2>/dev/null").c_str()) == 0;
}

// Another process's connection that keeps the file locked until it goes.
struct FileHolder {
    sqlite3* db = nullptr;
    ~FileHolder() { sqlite3_close(db); }
};

// Undoes what made the store unwritable (when it can be undone); null when nothing needs undoing.
using Undo = std::shared_ptr<void>;
Undo undoing(std::function<void()> undo) {
    return {nullptr, [undo = std::move(undo)](void*) { undo(); }};
}

struct OpenFailure {
    const char* name;
    // Makes the folder unwritable in this way; nothing if it cannot be done here.
    std::function<std::optional<Undo>(const TempFolder&)> make;
    int coinsShown;                 // the file's coins, or 0 when the run starts from memory
    bool readOnly;                  // the file is read, read-only; else the run keeps its settings in memory
    const char* reason;             // what the log line says
    bool fixable;                   // once undone, the same file opens for writing with everything in it
    const char* dataDir = nullptr;  // the --data-dir below the folder, if not the folder itself
};

void PrintTo(const OpenFailure& failure, std::ostream* out) { *out << failure.name; }

class StoreOpenFailureTest : public testing::TestWithParam<OpenFailure> {};

TEST_P(StoreOpenFailureTest, KeepsTheFileShowsItsSettingsAndSaysOnceThatNothingIsSaved) {
    const OpenFailure& failure = GetParam();
    TempFolder folder;
    std::optional<Undo> undo = failure.make(folder);
    if (!undo) GTEST_SKIP() << "cannot make " << failure.name << " here";
    const std::filesystem::path dataDir = failure.dataDir ? folder.path() / failure.dataDir : folder.path();
    const std::filesystem::path file = dataDir / "prefs.db";
    const bool hadFile = std::filesystem::is_regular_file(file);
    const std::string bytes = hadFile ? fileBytes(file) : "";

    {
        engine::HostOptions options;
        options.dataRoot = FARMSIM_TEST_DATA;
        options.prefsDir = dataDir;
        options.echoLog = false;
        options.seed = 1;
        engine::Host host(options);
        SettingsStore& store = *host.services().prefs;
        EXPECT_FALSE(store.savesWrites());
        EXPECT_EQ(store.isReadOnly(), failure.readOnly);
        EXPECT_EQ(store.isPersistent(), failure.readOnly);
        EXPECT_TRUE(store_test::logged(host.log(), failure.reason)) << host.log().tail().last(1).front();
        EXPECT_TRUE(
            store_test::logged(host.log(), failure.readOnly ? "opened the store read-only" : "this run keeps its settings in memory"));

        // The console sees the stored coins, and a write that did not reach the file fails the script.
        std::ostringstream out, errors;
        engine::AutomationConsole console(host, out, errors);
        std::istringstream script("expect pref coins == " + std::to_string(failure.coinsShown) + "\nsetpref coins 5\n");
        EXPECT_EQ(console.run(script), engine::AutomationConsole::kFailed) << out.str() << errors.str();
        EXPECT_NE(out.str().find("FAIL line 2: setpref coins 5: the write of 'coins' did not reach the store"), std::string::npos)
            << out.str();
        // The run plays on with what the player did; the screen said so once, however many writes.
        EXPECT_EQ(store.getInt("coins"), 5);
        EXPECT_FALSE(store.setInt("Music", 2));
        int told = 0;
        for (const auto& toast : host.services().system->visibleToasts()) told += toast.text == engine::Host::kCannotSaveMessage;
        EXPECT_EQ(told, 1);
    }

    EXPECT_TRUE(folder.entriesStartingWith("prefs.db.corrupt-").empty()) << "nothing is moved aside";
    if (hadFile) {
        EXPECT_TRUE(fileBytes(file) == bytes) << "the file is as it was";
    } else if (!failure.dataDir) {
        EXPECT_TRUE(std::filesystem::exists(file)) << "what stood there still does";
    }

    if (!failure.fixable) return;
    undo->reset();
    engine::Log log(false);
    SettingsStore again(log, dataDir);
    EXPECT_TRUE(again.savesWrites()) << log.tail().last(1).front();
    EXPECT_EQ(again.getInt("coins"), kCoins) << "nothing the player had is lost";
    EXPECT_TRUE(again.setInt("coins", kCoins + 50));
}

const std::vector<std::string> kCoinsRow = {"INSERT INTO kv(k, v) VALUES('coins', 900)"};

std::vector<std::string> withCoins(std::vector<std::string> sql) {
    sql.insert(sql.end(), kCoinsRow.begin(), kCoinsRow.end());
    return sql;
}

INSTANTIATE_TEST_SUITE_P(
    Stores, StoreOpenFailureTest,
    testing::Values(
        OpenFailure{"FullDisk",
                    [](const TempFolder& f) -> std::optional<Undo> {
                        storeWithCoins(f);
                        sqlite_faults::install();
                        sqlite_faults::setDiskFull(true);
                        return undoing([] { sqlite_faults::setDiskFull(false); });
                    },
                    kCoins, true, "cannot be written (disk I/O error)", true},
        OpenFailure{"HeldByAnotherProcess",
                    [](const TempFolder& f) -> std::optional<Undo> {
                        storeWithCoins(f);
                        auto holder = std::make_shared<FileHolder>();
                        sqlite3_open(f.db().c_str(), &holder->db);
                        sqlite3_exec(holder->db, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT", nullptr, nullptr, nullptr);
                        return Undo(holder);
                    },
                    kCoins, true, "in use by another process", true},
        OpenFailure{"ReadOnlyFile",
                    [](const TempFolder& f) -> std::optional<Undo> {
                        storeWithCoins(f);
                        if (!chattr(f.db(), "+i")) return std::nullopt;
                        return undoing([db = f.db()] { chattr(db, "-i"); });
                    },
                    kCoins, true, "(the file cannot be written)", true},
        OpenFailure{"FolderThatCannotBeWritten",
                    [](const TempFolder& f) -> std::optional<Undo> {
                        storeWithCoins(f);
                        if (!chattr(f.path(), "+i")) return std::nullopt;
                        return undoing([path = f.path()] { chattr(path, "-i"); });
                    },
                    kCoins, true, "cannot be written (unable to open database file)", true},
        OpenFailure{"DataDirIsAFile",
                    [](const TempFolder& f) -> std::optional<Undo> {
                        std::ofstream(f.path() / "taken") << "a file where the folder should be";
                        return Undo();
                    },
                    0, false, "cannot be opened (unable to open database file)", false, "taken"},
        OpenFailure{"DirectoryInItsPlace",
                    [](const TempFolder& f) -> std::optional<Undo> {
                        std::filesystem::create_directories(f.db() / "inside");
                        return Undo();
                    },
                    0, false, "cannot be opened (unable to open database file)", false},
        OpenFailure{"ViewInItsPlace",
                    [](const TempFolder& f) -> std::optional<Undo> {
                        tamperedStore(f, {"CREATE TABLE t(k TEXT PRIMARY KEY, v INTEGER NOT NULL)", "INSERT INTO t VALUES('coins', 900)",
                                          "CREATE VIEW kv AS SELECT k, v FROM t"});
                        return Undo();
                    },
                    kCoins, true, "(its table is not the store's: kv is a view, not a table)", false},
        OpenFailure{"TextValueColumn",
                    [](const TempFolder& f) -> std::optional<Undo> {
                        tamperedStore(f, withCoins({"CREATE TABLE kv(k TEXT PRIMARY KEY, v TEXT)"}));
                        return Undo();
                    },
                    0, true, "(its table is not the store's: kv is not a table of text keys and integer values)", false},
        OpenFailure{"TriggerOnTheTable",
                    [](const TempFolder& f) -> std::optional<Undo> {
                        tamperedStore(f, {"CREATE TABLE kv(k TEXT PRIMARY KEY, v INTEGER NOT NULL) WITHOUT ROWID", kCoinsRow.front(),
                                          "CREATE TRIGGER keep AFTER INSERT ON kv BEGIN UPDATE kv SET v = 0 WHERE k = new.k; END"});
                        return Undo();
                    },
                    kCoins, true, "(its table is not the store's: the file holds triggers)", false},
        OpenFailure{"ExtraNotNullColumn",
                    [](const TempFolder& f) -> std::optional<Undo> {
                        tamperedStore(f, {"CREATE TABLE kv(k TEXT PRIMARY KEY, v INTEGER NOT NULL, w INTEGER NOT NULL)",
                                          "INSERT INTO kv VALUES('coins', 900, 0)"});
                        return Undo();
                    },
                    kCoins, true, "(its table is not the store's: kv is not a table of text keys and integer values)", false},
        OpenFailure{"CheckRule",
                    [](const TempFolder& f) -> std::optional<Undo> {
                        tamperedStore(f,
                                      withCoins({"CREATE TABLE kv(k TEXT PRIMARY KEY, v INTEGER NOT NULL CHECK (v <> 5)) WITHOUT ROWID"}));
                        return Undo();
                    },
                    kCoins, true, "(its table is not the store's: kv has a CHECK rule)", false},
        OpenFailure{"UniqueIndexOnTheValue",
                    [](const TempFolder& f) -> std::optional<Undo> {
                        storeWithCoins(f);
                        store_test::rawQuery(f.db(), "CREATE UNIQUE INDEX one_of_each ON kv(v)");
                        return Undo();
                    },
                    kCoins, true, "(its table is not the store's: kv has an index the store does not make ('one_of_each'))", false}),
    [](const auto& info) { return std::string(info.param.name); });

// The store's own table passes, however its SQL is spelt; a CHECK anywhere outside names, strings
// and comments does not.
TEST(StoreShapeTest, OnlyACheckRuleOutsideNamesStringsAndCommentsCounts) {
    struct Case {
        const char* sql;
        bool hasCheck;
    };
    for (const Case& c : {Case{"CREATE TABLE kv(k TEXT PRIMARY KEY, v INTEGER NOT NULL) WITHOUT ROWID", false},
                          Case{"CREATE TABLE kv(k TEXT PRIMARY KEY, v INTEGER NOT NULL, check(v > 0))", true},
                          Case{"create table kv(k text primary key, v integer not null ChEcK (v <> 5))", true},
                          Case{"CREATE TABLE kv(\"check\" TEXT PRIMARY KEY, [CHECK] INTEGER, `check` INTEGER)", false},
                          Case{"CREATE TABLE kv(k TEXT DEFAULT 'check', v INTEGER) -- check\n", false},
                          Case{"CREATE TABLE kv(k TEXT /* CHECK (k) */, checked INTEGER)", false},
                          Case{"CREATE TABLE kv(k TEXT DEFAULT 'it''s', v INTEGER CHECK(v))", true}}) {
        EXPECT_EQ(engine::hasCheckRule(c.sql), c.hasCheck) << c.sql;
    }
}

TEST(StoreWriteFailureTest, ADiskThatFillsUpKeepsTheRunsWritesAndSavesThemTogetherOnceThereIsRoom) {
    TempFolder folder;
    sqlite_faults::install();
    engine::Log log(false);
    SettingsStore store(log, folder.path());
    int told = 0;
    store.setCannotSaveListener([&told] { ++told; });
    ASSERT_TRUE(store.setInt("coins", kCoins));

    sqlite_faults::setDiskFull(true);
    EXPECT_FALSE(store.setInts({{"coins", 400}, {"gadi1", 2}}));  // a purchase
    EXPECT_FALSE(store.setInt("car", 1));
    sqlite_faults::setDiskFull(false);
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(store.savesWrites());
    EXPECT_EQ(store.getInt("coins"), 400) << "the run plays on with the purchase";
    EXPECT_EQ(store_test::rawQuery(folder.db(), "SELECT k || '=' || v FROM kv ORDER BY k"), std::vector<std::string>{"coins=900"})
        << "the file still holds the state before the purchase, whole";

    EXPECT_TRUE(store.setInt("Sound", 2));
    EXPECT_TRUE(store.savesWrites());
    EXPECT_EQ(store_test::rawQuery(folder.db(), "SELECT k || '=' || v FROM kv ORDER BY k"),
              (std::vector<std::string>{"Sound=2", "car=1", "coins=400", "gadi1=2"}));
    EXPECT_EQ(told, 1) << "told once a run";
    EXPECT_TRUE(store_test::logged(log, "writes reach the file again"));
}

TEST(StoreWriteFailureTest, ATableThatStartsRefusingWritesIsHandledLikeOneThatCannotBeWritten) {
    TempFolder folder;
    engine::Log log(false);
    SettingsStore store(log, folder.path());
    int told = 0;
    store.setCannotSaveListener([&told] { ++told; });
    ASSERT_TRUE(store.setInt("coins", kCoins));
    store_test::rawQuery(folder.db(), "CREATE TRIGGER refuse BEFORE UPDATE ON kv BEGIN SELECT RAISE(ABORT, 'no more'); END");

    EXPECT_FALSE(store.setInt("coins", 950));
    EXPECT_EQ(store.getInt("coins"), 950);
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(store_test::logged(log, "could not write 'coins': no more")) << log.tail().last(1).front();
    EXPECT_EQ(store_test::rawQuery(folder.db(), "SELECT v FROM kv WHERE k = 'coins'"), std::vector<std::string>{"900"});
}

}  // namespace
