#include "platform/store/settings_store.h"

#include <climits>
#include <filesystem>
#include <fstream>
#include <memory>

#include <gtest/gtest.h>

#include "store_test_support.h"

namespace {

using engine::SettingsStore;
using store_test::TempFolder;

// The same behaviour is required of the in-memory store (tests) and the file (the game).
class SettingsStoreTest : public ::testing::TestWithParam<bool> {
protected:
    std::unique_ptr<SettingsStore> open() {
        return GetParam() ? std::make_unique<SettingsStore>(mLog, mFolder.path()) : std::make_unique<SettingsStore>(mLog);
    }
    engine::Log mLog{false};
    TempFolder mFolder;
};

TEST_P(SettingsStoreTest, MissingKeysReadZeroAndWritesReadBack) {
    auto store = open();
    EXPECT_EQ(store->getInt("coins"), 0);
    EXPECT_FALSE(store->hasKey("coins"));

    store->setInt("coins", 250);
    store->setInt("Sound", 2);
    EXPECT_EQ(store->getInt("coins"), 250);
    EXPECT_TRUE(store->hasKey("coins"));
    EXPECT_FALSE(store->hasKey("sound"));  // keys are case-sensitive
    EXPECT_EQ(store->getInt("sound"), 0);

    store->setInt("coins", -7);  // overwrite
    EXPECT_EQ(store->getInt("coins"), -7);
    store->setInt("max", INT_MAX);
    store->setInt("min", INT_MIN);
    EXPECT_EQ(store->getInt("max"), INT_MAX);
    EXPECT_EQ(store->getInt("min"), INT_MIN);

    // A zero that was written is a present key, unlike a missing one.
    store->setInt("zero", 0);
    EXPECT_TRUE(store->hasKey("zero"));

    store->deleteKey("coins");
    EXPECT_FALSE(store->hasKey("coins"));
    EXPECT_EQ(store->getInt("coins"), 0);
    store->deleteKey("never-written");  // no effect, no error
    EXPECT_FALSE(store_test::logged(mLog, "settings store"));
}

TEST_P(SettingsStoreTest, KeysAreDataNeverSql) {
    auto store = open();
    const std::vector<std::string> keys = {"x'); DROP TABLE kv; --", "a\"b", "", "level 1", std::string("nul\0key", 7), "ключ"};
    for (std::size_t i = 0; i < keys.size(); ++i) store->setInt(keys[i], static_cast<int>(i) + 1);
    for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(store->getInt(keys[i]), static_cast<int>(i) + 1) << i;
    EXPECT_EQ(store->getInt("nul"), 0);  // the part before an embedded NUL is another key
    EXPECT_EQ(store->all().size(), keys.size());
}

INSTANTIATE_TEST_SUITE_P(Backends, SettingsStoreTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "File" : "Memory"; });

TEST(SettingsStoreFileTest, ValuesSurviveReopeningAndTheFileIsWhereItWasAsked) {
    engine::Log log(false);
    TempFolder folder;
    const auto nested = folder.path() / "player" / "data";  // created on demand
    {
        SettingsStore store(log, nested);
        EXPECT_TRUE(store.isPersistent());
        ASSERT_TRUE(store.file());
        EXPECT_EQ(*store.file(), nested / "prefs.db");
        store.setInt("coins", 400);
        store.setInt("clear", 4);
        store.setInt("gone", 1);
        store.deleteKey("gone");
    }
    SettingsStore reopened(log, nested);
    EXPECT_EQ(reopened.getInt("coins"), 400);
    EXPECT_EQ(reopened.getInt("clear"), 4);
    EXPECT_FALSE(reopened.hasKey("gone"));
    const std::vector<std::pair<std::string, int>> expected = {{"clear", 4}, {"coins", 400}};
    EXPECT_EQ(reopened.all(), expected);
    EXPECT_EQ(store_test::rawQuery(nested / "prefs.db", "PRAGMA journal_mode").front(), "wal");

    SettingsStore memory(log);
    EXPECT_FALSE(memory.isPersistent());
    EXPECT_FALSE(memory.file());
}

// Reads come from memory, yet nothing is only there: while the store stays open, another connection
// to the file already sees each write and each delete as it returns.
TEST(SettingsStoreFileTest, EveryChangeIsInTheFileWhenItReturns) {
    engine::Log log(false);
    TempFolder folder;
    SettingsStore store(log, folder.path());
    const auto inFile = [&](const std::string& key) {
        return store_test::rawQuery(folder.db(), "SELECT v FROM kv WHERE k = '" + key + "'");
    };
    store.setInt("coins", 120);
    EXPECT_EQ(store.getInt("coins"), 120);
    EXPECT_EQ(inFile("coins"), std::vector<std::string>{"120"});
    store.setInt("coins", 95);
    EXPECT_EQ(store.getInt("coins"), 95);
    EXPECT_EQ(inFile("coins"), std::vector<std::string>{"95"});
    store.deleteKey("coins");
    EXPECT_FALSE(store.hasKey("coins"));
    EXPECT_TRUE(inFile("coins").empty());
    EXPECT_FALSE(store_test::logged(log, "settings store"));
}

// A new store is made quickly but must be whole in its own file before the first write is
// acknowledged: a copy of the file alone, taken while the store is open, is a logged store with the
// table in it (nothing left only in the log, which a power cut could take with it).
TEST(SettingsStoreFileTest, ANewStoreIsWholeInItsFileBeforeTheFirstWrite) {
    for (const bool emptyFileThere : {false, true}) {
        SCOPED_TRACE(emptyFileThere ? "an empty file was there" : "no file was there");
        engine::Log log(false);
        TempFolder folder;
        TempFolder copy;
        if (emptyFileThere) std::ofstream(folder.db()).close();
        SettingsStore store(log, folder.path());
        ASSERT_TRUE(store.isPersistent());
        std::filesystem::copy_file(folder.db(), copy.db());
        EXPECT_EQ(store_test::rawQuery(copy.db(), "PRAGMA journal_mode"), std::vector<std::string>{"wal"});
        EXPECT_EQ(store_test::rawQuery(copy.db(), "SELECT type FROM sqlite_master WHERE name = 'kv'"), std::vector<std::string>{"table"});
        EXPECT_TRUE(store.setInt("coins", 7));
        EXPECT_EQ(store_test::rawQuery(folder.db(), "SELECT v FROM kv WHERE k = 'coins'"), std::vector<std::string>{"7"});
        EXPECT_FALSE(store_test::logged(log, "settings store"));
    }
}

// A hand-edited file may hold values the game never writes; they read as 0 and are reported.
TEST(SettingsStoreFileTest, ValuesOutsideInt32InATamperedFileReadAsZero) {
    engine::Log log(false);
    TempFolder folder;
    {
        SettingsStore store(log, folder.path());
        store.setInt("ok", 5);
    }
    store_test::rawQuery(folder.db(),
                         "INSERT INTO kv VALUES('big', 4294967296), ('low', -2147483649), "
                         "('text', 'lots'), ('real', 2.5)");

    SettingsStore store(log, folder.path());
    for (const char* key : {"big", "low", "text", "real"}) {
        EXPECT_EQ(store.getInt(key), 0) << key;
        EXPECT_TRUE(store.hasKey(key)) << key;
        EXPECT_TRUE(store_test::logged(log, std::string("the value of '") + key + "' is not a 32-bit integer")) << key;
    }
    EXPECT_EQ(store.getInt("ok"), 5);
    EXPECT_EQ(store.all().size(), 5u);
    store.setInt("big", 9);  // the game's next write repairs it
    EXPECT_EQ(store.getInt("big"), 9);
}

}  // namespace
