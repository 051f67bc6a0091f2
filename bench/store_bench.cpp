// The settings store on disk: one committed write, at the durability the game uses (full: synced
// through to the device, so it survives a power cut) and at normal (survives a killed process only),
// a purchase's two keys in one transaction and in two, and one read. The files go to the temporary folder; point TMPDIR at real storage, since on a
// memory-backed file system a sync costs nothing and the two writes look alike.
#include <stdlib.h>

#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/core/log.h"
#include "platform/store/settings_store.h"

namespace {

using engine::SettingsStore;

class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "farmsim-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) mPath = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        if (!mPath.empty()) std::filesystem::remove_all(mPath, ec);
    }
    const std::filesystem::path& path() const { return mPath; }

private:
    std::filesystem::path mPath;
};

// The game's keys are short and few; a write replaces the value of one of them.
const char* const kKeys[] = {"coins", "clear", "Sound", "Music", "car1", "level3", "tutorial", "ads"};
constexpr int kKeyCount = sizeof kKeys / sizeof kKeys[0];

void storeWrite(benchmark::State& state, SettingsStore::Durability durability) {
    ScratchFolder folder;
    if (folder.path().empty()) return state.SkipWithError("no temporary folder");
    engine::Log log(false);
    SettingsStore store(log, folder.path(), durability);
    if (!store.isPersistent()) return state.SkipWithError("the store did not open on disk");
    int value = 0;
    for (auto _ : state) {
        store.setInt(kKeys[value % kKeyCount], value);
        ++value;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(storeWrite, full, SettingsStore::Durability::Full)->UseRealTime();
BENCHMARK_CAPTURE(storeWrite, normal, SettingsStore::Durability::Normal)->UseRealTime();

// A purchase: the balance and the vehicle's unlock, as one transaction (the game's way) or as two
// writes one after the other; at full durability each commit syncs the log once.
void storePurchase(benchmark::State& state, bool oneTransaction) {
    ScratchFolder folder;
    if (folder.path().empty()) return state.SkipWithError("no temporary folder");
    engine::Log log(false);
    SettingsStore store(log, folder.path());
    if (!store.isPersistent()) return state.SkipWithError("the store did not open on disk");
    int value = 0;
    for (auto _ : state) {
        const std::string vehicle = kKeys[4 + value % 4];
        if (oneTransaction) {
            store.setInts({{"coins", value}, {vehicle, 2}});
        } else {
            store.setInt("coins", value);
            store.setInt(vehicle, 2);
        }
        ++value;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(storePurchase, one_transaction, true)->UseRealTime();
BENCHMARK_CAPTURE(storePurchase, two_writes, false)->UseRealTime();

void storeRead(benchmark::State& state) {
    ScratchFolder folder;
    if (folder.path().empty()) return state.SkipWithError("no temporary folder");
    engine::Log log(false);
    SettingsStore store(log, folder.path());
    for (int i = 0; i < kKeyCount; ++i) store.setInt(kKeys[i], i * 100);
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(store.getInt(kKeys[i++ % kKeyCount]));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(storeRead)->UseRealTime();

}  // namespace
