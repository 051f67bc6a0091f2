// The player's actions that change several stored keys (a purchase, a video unlock, a clear) end
// with the store before the action or after it, wherever the game is killed: at each write and
// sync the action makes (the real game's scenes, buttons and ad flow, in a child process), and at
// random moments over long runs of such actions.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <iostream>
#include <map>
#include <random>

#include <gtest/gtest.h>

#include "level/game_logic.h"
#include "platform/core/log.h"
#include "platform/host/host.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene.h"
#include "platform/store/settings_store.h"
#include "platform/store/store_test_support.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "register_game.h"
#include "state/progress_actions.h"
#include "state/stored_keys.h"
#include "support/sqlite_faults.h"

namespace {

namespace keys = game::keys;
using State = std::map<std::string, int>;
using store_test::TempFolder;

std::string describe(const State& state) {
    std::string out;
    for (const auto& [key, value] : state) out += (out.empty() ? "" : " ") + key + "=" + std::to_string(value);
    return out;
}

State storedIn(const engine::SettingsStore& store) {
    const auto all = store.all();
    return {all.begin(), all.end()};
}

void writeState(const TempFolder& folder, const State& state) {
    engine::Log log(false);
    engine::SettingsStore store(log, folder.path());
    store.setInts({state.begin(), state.end()});
}

// What the store holds when the game opens it next, after checking it is a sound database that the
// game opens without a word (nothing moved aside, nothing logged).
State reopened(const TempFolder& folder, std::string& problem) {
    if (store_test::rawQuery(folder.db(), "PRAGMA integrity_check") != std::vector<std::string>{"ok"}) problem = "integrity check failed";
    engine::Log log(false);
    engine::SettingsStore store(log, folder.path());
    if (!folder.entriesStartingWith("prefs.db.corrupt-").empty()) problem = "the file was moved aside";
    if (store_test::logged(log, "settings store")) problem = log.tail().last(1).front();
    return storedIn(store);
}

void writeLine(int fd, const std::string& line) {
    const std::string text = line + "\n";
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n <= 0) _exit(3);
        done += static_cast<std::size_t>(n);
    }
}

std::string readAll(int fd) {
    std::string out;
    char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<std::size_t>(n));
    return out;
}

// The text after "`tag` " on its line of `report`, or nothing.
std::optional<std::string> reported(const std::string& report, const std::string& tag) {
    const std::string start = tag + " ";
    for (std::size_t at = 0; at < report.size();) {
        const std::size_t end = std::min(report.find('\n', at), report.size());
        if (report.compare(at, start.size(), start) == 0) return report.substr(at + start.size(), end - at - start.size());
        at = end + 1;
    }
    return std::nullopt;
}

// --- the kill sweep: one action of the real game, killed before each of its writes and syncs ---

struct GameAction {
    const char* name;
    State start;                                 // the store before the game starts
    std::function<void(engine::Host&)> prepare;  // up to the press; its writes are part of "before"
    std::function<void(engine::Host&)> act;      // the press and what follows from it
};

void press(engine::Host& host, const std::string& path) {
    engine::SceneObject* object = host.runtime().find(path);
    engine::Button* button = object ? object->getComponent<engine::Button>() : nullptr;
    if (!button) _exit(4);
    engine::Runtime::EventScope scope(&host.runtime());
    if (!host.services().ui->click(*button)) _exit(5);
}

void openScene(engine::Host& host, const std::string& scene) {
    if (!host.runtime().loadSceneNow(scene)) _exit(6);
    host.frames(2);
}

// The start-up scene's ad manager, kept across loads, with its first rewarded video loaded.
void startAds(engine::Host& host) {
    if (!host.runtime().loadSceneFromText("Boot", R"({"objects": [{"name": "Ads", "components": [{"type": "AdsManager"}]}]})")) _exit(7);
    host.frames(30);
}

std::vector<GameAction> gameActions() {
    return {
        {"purchase",
         {{keys::kCoins, 1500}, {keys::kCar, 0}, {keys::kClear, 3}, {keys::kLevel, 3}},
         [](engine::Host& host) {
             openScene(host, "CarSelection");
             press(host, "Canvas/Main/Next");
             press(host, "Canvas/Main/Next");
             host.frames(1);  // the locked vehicle's price and buttons show
         },
         [](engine::Host& host) { press(host, "Canvas/Main/Price/Buy"); }},
        {"video unlock",
         {{keys::kCoins, 200}, {keys::kCar, 0}},
         [](engine::Host& host) {
             startAds(host);
             openScene(host, "CarSelection");
             for (int i = 0; i < 3; ++i) press(host, "Canvas/Main/Next");
             host.frames(1);
         },
         [](engine::Host& host) {
             press(host, "Canvas/Main/Video");
             // The video closes itself headless; its reward unlocks the vehicle shown.
             for (int i = 0; i < 600 && host.services().prefs->getInt(keys::vehicleUnlocked(3)) != keys::kUnlocked; ++i) host.frames(1);
         }},
        {"clear",
         {{keys::kCoins, 100}, {keys::kClear, 3}, {keys::kLevel, 3}, {keys::kCar, 0}, {keys::kTutorial, 4}},
         [](engine::Host& host) { openScene(host, "3"); },
         [](engine::Host& host) {
             // What the final destination's contact calls.
             auto* logic = host.runtime().activeScene().findComponent<game::GameLogic>();
             if (!logic) _exit(8);
             logic->ClearCanvasShow();
         }},
    };
}

// Runs `action` in a child on the store in `folder`; with `killBefore`, the child is killed as it
// is about to make that write or sync (or, one past the last, once the action is done).
[[noreturn]] void runGameAction(const GameAction& action, const TempFolder& folder, std::optional<std::size_t> killBefore, int report) {
    sqlite_faults::install();
    engine::HostOptions options;
    options.dataRoot = FARMSIM_GAME_DATA;
    options.prefsDir = folder.path();
    options.echoLog = false;
    options.seed = 1;
    engine::Host host(options, game::registerGameComponents);
    action.prepare(host);
    writeLine(report, "before " + describe(storedIn(*host.services().prefs)));
    sqlite_faults::startRecording(killBefore);
    action.act(host);
    const std::vector<std::string> events = sqlite_faults::stopRecording();
    if (killBefore && *killBefore == events.size()) raise(SIGKILL);
    std::string list;
    for (const std::string& e : events) list += (list.empty() ? "" : "|") + e;
    writeLine(report, "events " + list);
    writeLine(report, "after " + describe(storedIn(*host.services().prefs)));
    _exit(0);
}

struct ChildRun {
    std::string report;
    int status = 0;
};

ChildRun inChild(const std::function<void(int)>& body) {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        close(fds[0]);
        body(fds[1]);
        _exit(0);
    }
    close(fds[1]);
    ChildRun run;
    run.report = readAll(fds[0]);
    close(fds[0]);
    waitpid(child, &run.status, 0);
    return run;
}

std::vector<std::string> split(const std::string& text, char by) {
    std::vector<std::string> out;
    for (std::size_t at = 0; at <= text.size();) {
        const std::size_t end = std::min(text.find(by, at), text.size());
        if (end > at) out.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return out;
}

void PrintTo(const GameAction& action, std::ostream* out) { *out << action.name; }

class KillSweepTest : public testing::TestWithParam<GameAction> {};

TEST_P(KillSweepTest, EveryKillPointFindsTheStoreBeforeOrAfterTheAction) {
    const GameAction& action = GetParam();
    TempFolder dry;
    writeState(dry, action.start);
    const ChildRun full = inChild([&](int report) { runGameAction(action, dry, std::nullopt, report); });
    ASSERT_TRUE(WIFEXITED(full.status) && WEXITSTATUS(full.status) == 0) << "the action did not run: status " << full.status;
    const std::string before = reported(full.report, "before").value_or("?");
    const std::string after = reported(full.report, "after").value_or("?");
    const std::vector<std::string> events = split(reported(full.report, "events").value_or(""), '|');
    ASSERT_NE(before, after) << "the action changed nothing";
    ASSERT_FALSE(events.empty());

    std::ostringstream table;
    table << action.name << ": before {" << before << "}, after {" << after << "}\n";
    table << "kill point | as it was about to | store found\n";
    int beforeCount = 0;
    int afterCount = 0;
    for (std::size_t point = 0; point <= events.size(); ++point) {
        TempFolder folder;
        writeState(folder, action.start);
        const ChildRun run = inChild([&](int report) { runGameAction(action, folder, point, report); });
        ASSERT_TRUE(WIFSIGNALED(run.status) && WTERMSIG(run.status) == SIGKILL) << "kill point " << point << " was not reached";
        ASSERT_EQ(reported(run.report, "before").value_or("?"), before) << "the run before the press differed";
        std::string problem;
        const std::string found = describe(reopened(folder, problem));
        EXPECT_EQ(problem, "") << "kill point " << point;
        const char* verdict = found == before ? "before" : found == after ? "after" : "BETWEEN";
        beforeCount += found == before;
        afterCount += found == after;
        table << point << " | " << (point < events.size() ? events[point] : "(action done)") << " | " << verdict
              << (found == before || found == after ? "" : " {" + found + "}") << "\n";
        EXPECT_TRUE(found == before || found == after) << "kill point " << point << " left {" << found << "}";
    }
    std::cout << table.str();
    RecordProperty("kill_points", static_cast<int>(events.size() + 1));
    EXPECT_GT(beforeCount, 0);
    EXPECT_GT(afterCount, 0);
}

INSTANTIATE_TEST_SUITE_P(Actions, KillSweepTest, testing::ValuesIn(gameActions()), [](const auto& info) {
    std::string name = info.param.name;
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
});

// --- random kills over long runs of purchases, video unlocks and clears ---

struct StoreAction {
    enum class Kind { Buy, VideoUnlock, Clear } kind;
    int arg;  // the vehicle, or the level
};

void perform(engine::SettingsStore& store, const StoreAction& a) {
    switch (a.kind) {
    case StoreAction::Kind::Buy: game::progress::buyVehicle(store, a.arg, store.getInt(keys::kCoins), a.arg * 500); break;
    case StoreAction::Kind::VideoUnlock: game::progress::unlockVehicle(store, a.arg); break;
    case StoreAction::Kind::Clear: game::progress::payClear(store, a.arg); break;
    }
}

const State kFreshProgress = {{keys::kCoins, 4000}, {keys::kClear, 1}};

// A player's run from kFreshProgress: vehicles bought when affordable or unlocked by a video,
// levels cleared in order or replayed, and the store after each action.
std::vector<StoreAction> playerRun(std::mt19937& random, std::vector<State>& states) {
    std::vector<StoreAction> actions;
    State state = kFreshProgress;
    states = {state};
    for (int step = 0; step < 14; ++step) {
        std::vector<int> locked;
        for (int k = 1; k <= 4; ++k) {
            if (!state.contains(keys::vehicleUnlocked(k))) locked.push_back(k);
        }
        StoreAction a{StoreAction::Kind::Clear, std::uniform_int_distribution<int>(1, std::min(state[keys::kClear], 10))(random)};
        const int pick = std::uniform_int_distribution<int>(0, 2)(random);
        if (!locked.empty() && pick < 2) {
            const int k = locked[std::uniform_int_distribution<std::size_t>(0, locked.size() - 1)(random)];
            a = {pick == 0 && state[keys::kCoins] >= k * 500 ? StoreAction::Kind::Buy : StoreAction::Kind::VideoUnlock, k};
        }
        if (a.kind == StoreAction::Kind::Buy) state[keys::kCoins] -= a.arg * 500;
        if (a.kind != StoreAction::Kind::Clear) state[keys::vehicleUnlocked(a.arg)] = keys::kUnlocked;
        if (a.kind == StoreAction::Kind::Clear) {
            state[keys::kCoins] += a.arg * 50;
            if (state[keys::kClear] == a.arg) state[keys::kClear] = a.arg + 1;
        }
        actions.push_back(a);
        states.push_back(state);
    }
    return actions;
}

// The child: the run's actions one after the other, each reported once it returned; before action
// `waitBefore` it waits for the parent's go, so the parent knows which action a kill falls in. The
// store syncs its log as a killed process leaves it (Normal): a kill never undoes what reached the
// system, so the outcome is that of the game's Full durability, which the sweep above kills at each
// of its syncs; the rounds are many times faster on a real disk.
[[noreturn]] void runPlayer(const TempFolder& folder, const std::vector<StoreAction>& actions, std::size_t waitBefore, int go, int report) {
    engine::Log log(false);
    engine::SettingsStore store(log, folder.path(), engine::SettingsStore::Durability::Normal);
    for (std::size_t i = 0; i < actions.size(); ++i) {
        char token = 0;
        if (i == waitBefore && read(go, &token, 1) != 1) _exit(1);
        perform(store, actions[i]);
        const auto done = static_cast<int>(i + 1);
        if (write(report, &done, sizeof done) != static_cast<ssize_t>(sizeof done)) _exit(1);
    }
    for (;;) pause();
}

void resetProgress(const TempFolder& folder) {
    engine::Log log(false);
    engine::SettingsStore store(log, folder.path(), engine::SettingsStore::Durability::Normal);
    for (int k = 1; k <= 4; ++k) store.deleteKey(keys::vehicleUnlocked(k));
    store.setInts({kFreshProgress.begin(), kFreshProgress.end()});
}

int killRounds() {
    const char* rounds = std::getenv("FARMSIM_KILL_ROUNDS");
    return rounds ? std::max(1, std::atoi(rounds)) : 1000;
}

// The next count the child reports, or `done` when it has gone.
int nextReport(int fd, int done) {
    pollfd p{fd, POLLIN, 0};
    int value = 0;
    if (poll(&p, 1, 10000) > 0 && read(fd, &value, sizeof value) == static_cast<ssize_t>(sizeof value)) return value;
    return done;
}

// Each round kills a player's run at a random moment of a random action, the store's opening
// included: the child does the actions before the chosen one, waits, and once told to go on it is
// killed within the time an action takes (as measured over the rounds) or a little after.
TEST(RandomKillTest, NoKilledRunLeavesAnActionHalfDone) {
    using Clock = std::chrono::steady_clock;
    TempFolder folder;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    double actionMicros = 200.0;  // what an action takes on this machine now, from go to report
    int halfDone = 0;
    int landedMidRun = 0;
    int committedAsKilled = 0;
    const int rounds = killRounds();
    for (int round = 0; round < rounds && !HasFailure(); ++round) {
        resetProgress(folder);
        std::vector<State> states;
        const std::vector<StoreAction> actions = playerRun(random, states);
        const int target = std::uniform_int_distribution<int>(0, static_cast<int>(actions.size()))(random);
        const bool measure = round % 10 == 0;  // now and then an action runs to its report, to time it
        int goFds[2], reportFds[2];
        ASSERT_EQ(pipe(goFds), 0);
        ASSERT_EQ(pipe(reportFds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(goFds[1]);
            close(reportFds[0]);
            runPlayer(folder, actions, static_cast<std::size_t>(target), goFds[0], reportFds[1]);
        }
        close(goFds[0]);
        close(reportFds[1]);
        int done = 0;
        while (done < target) {
            const int before = done;
            done = nextReport(reportFds[0], done);
            if (done == before) break;  // the child has gone
        }
        const auto sent = Clock::now();
        if (target < static_cast<int>(actions.size()) && write(goFds[1], "g", 1) == 1 && measure) {
            done = nextReport(reportFds[0], done);
            actionMicros = 0.8 * actionMicros + 0.2 * std::chrono::duration<double, std::micro>(Clock::now() - sent).count();
        }
        const long spread = std::lround(actionMicros * 1.5);
        const auto killAt = sent + std::chrono::microseconds(std::uniform_int_distribution<long>(0, spread)(random));
        while (Clock::now() < killAt) {
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        for (int value = 0; read(reportFds[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value);) done = value;
        close(goFds[1]);
        close(reportFds[0]);

        std::string problem;
        const State found = reopened(folder, problem);
        ASSERT_EQ(problem, "") << "round " << round;
        const auto at = std::find(states.begin(), states.end(), found);
        if (at == states.end()) {
            ++halfDone;
            ADD_FAILURE() << "round " << round << ": {" << describe(found) << "} is no state between two actions (" << done
                          << " reported done)";
            continue;
        }
        const auto index = static_cast<int>(at - states.begin());
        // Reported done is done; the action under way may have committed just before the kill.
        EXPECT_TRUE(index == done || index == done + 1) << "round " << round << ": found after " << index << ", " << done << " reported";
        landedMidRun += index < static_cast<int>(actions.size()) ? 1 : 0;
        committedAsKilled += index == done + 1 ? 1 : 0;
    }
    std::cout << rounds << " kills: " << halfDone << " half-done actions, " << landedMidRun << " before the run's end, "
              << committedAsKilled << " with the action under way already committed\n";
    RecordProperty("kills", rounds);
    RecordProperty("half_done", halfDone);
    // The kills must fall inside runs often enough to test anything; how often depends on how the
    // machine schedules the child after its go (47 to 69 % of rounds on one machine), so the bar is
    // a quarter, not a half that a quiet machine misses now and then.
    EXPECT_GT(landedMidRun, rounds / 4) << "too few kills came before the run had ended";
}

}  // namespace
