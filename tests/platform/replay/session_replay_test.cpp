// A session played through the input path and recorded replays to the same state in a fresh
// host, and a replay of a game whose numbers changed fails at the first check, naming what differs.
#include <sstream>

#include <gtest/gtest.h>

#include "platform/console/automation_console.h"
#include "platform/console/console_replay.h"
#include "platform/object/scene_object.h"
#include "platform/replay/input_path.h"
#include "platform/replay/recording_header.h"
#include "platform/replay/recording_reader.h"
#include "platform/replay/recording_writer.h"
#include "platform/replay/session_recorder.h"
#include "platform/sdk/ads_sdk.h"
#include "platform/store/settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "register_game.h"
#include "support/scene_harness.h"

namespace {

// Points at the same game data as the recording harness; with other data the states would differ
// for reasons that have nothing to do with the replay.
engine::HostOptions replayOptions() {
    engine::HostOptions options;
    options.dataRoot = FARMSIM_GAME_DATA;
    options.echoLog = false;
    return options;
}

// The main menu from a start with 120 coins: the settings panel opened and closed by a finger,
// then Play, by pointer presses at the buttons' centres and one console line.
engine::Recording recordMenuSession() {
    testing_support::SceneHarness harness(game::registerGameComponents, FARMSIM_GAME_DATA);
    engine::Host& host = harness.host();
    // Stored keys and ad settings must be in place before the header is captured, because the
    // replay starts from what the header holds. Later changes reach the replay only as recorded
    // events.
    host.services().prefs->setInt("policy", 1);
    host.services().prefs->setInt("coins", 120);
    host.services().ads->set("fill", "all off");
    engine::RecordingHeader header = engine::captureRecordingHeader(host.services(), host.options().seed, false);
    header.launch = {{"scene", "MainMenu"}};
    // Otherwise a background read could finish on a different frame from run to run, and the
    // states would part.
    host.runtime().setWaitForAsyncReads(true);
    // Started before the scene loads, so that the recording counts frames from the very first one.
    host.recorder().start(header);
    EXPECT_TRUE(host.runtime().loadSceneNow("MainMenu"));
    engine::InputPath& path = host.inputPath();
    path.screenSize({1280, 720});
    // Finds the button's centre at the moment of the tap, so the control must already be laid out.
    // Each tap takes 23 frames: 3 with the finger down, then 20 for the game to respond. The
    // ASSERT leaves only this lambda, so after a failure the session still runs on.
    auto tap = [&](const std::string& control) {
        auto* button = harness.object(control).getComponent<engine::Button>();
        const auto centre = host.services().ui->centreOf(*button);
        ASSERT_TRUE(centre) << control;
        path.pointerDown(1, *centre);
        harness.frames(3);
        path.pointerUp(1, *centre);
        harness.frames(20);
    };
    harness.frames(40);
    tap("Canvas/Main/Settings");
    tap("Canvas/Settings/Panel/Done");
    std::ostringstream out;
    engine::AutomationConsole console(host, out);
    // Goes in between frames and is recorded as a Command event, so the replay changes the coins
    // at the same point.
    EXPECT_EQ(console.runLine("setpref coins 130", 1), 0);
    harness.frames(20);
    tap("Canvas/Main/Play");
    harness.frames(100);
    EXPECT_EQ(host.runtime().activeSceneName(), "LevelSelect");
    // Encoded and read back rather than handed over in memory, so the replays below also depend on
    // the file format.
    return engine::readRecording(host.recorder().copyBytes());
}

// Builds a new host from the recording's header and feeds it the recorded frames. Nothing is
// carried over from the host that recorded. If the host can't be built, the failure is noted and
// an empty outcome returned, so the null pointer isn't used.
engine::ReplayOutcome replay(const engine::Recording& recording) {
    std::string error;
    auto host = engine::buildReplayHost(replayOptions(), game::registerGameComponents, recording, {}, error);
    EXPECT_TRUE(host) << error;
    if (!host) return {};
    std::ostringstream out;
    return engine::replayHeadless(*host, recording, out);
}

TEST(SessionReplay, ARecordedSessionReplaysToTheSameStateAtEveryCheck) {
    const engine::Recording recording = recordMenuSession();
    // The session runs 40 + 3 × 23 + 20 + 100 = 229 frames. The bound is looser, so small changes
    // to the waits don't break it.
    ASSERT_GE(recording.frames.size(), 200u);
    EXPECT_TRUE(recording.ended);
    std::size_t presses = 0, commands = 0;
    for (const auto& frame : recording.frames) {
        for (const auto& e : frame.events) {
            presses += e.kind == engine::InputEvent::Kind::PointerDown;
            commands += e.kind == engine::InputEvent::Kind::Command;
        }
    }
    EXPECT_EQ(presses, 3u);
    EXPECT_EQ(commands, 1u);
    const engine::ReplayOutcome outcome = replay(recording);
    EXPECT_TRUE(outcome.same) << outcome.text;
    EXPECT_NE(outcome.text.find("state checks, the same state at each"), std::string::npos) << outcome.text;
}

TEST(SessionReplay, AChangedNumberFailsAtTheFirstCheckAndNamesWhatDiffers) {
    engine::Recording recording = recordMenuSession();
    // Only the starting coins change, from 120 to 121, while the input stays as recorded. The
    // first check, at frame 60, comes before the console line that sets 130 after 40 + 2 × 23 = 86
    // frames. From there on the stored coins would agree again, so the difference has to be caught
    // early.
    for (auto& [key, value] : recording.header.storedKeys) {
        if (key == "coins") value = 121;
    }
    const engine::ReplayOutcome outcome = replay(recording);
    EXPECT_FALSE(outcome.same);
    EXPECT_NE(outcome.text.find("frame 60: the game's state differs"), std::string::npos) << outcome.text;
    EXPECT_NE(outcome.text.find("the stored keys"), std::string::npos) << outcome.text;
    // The changed number shows up twice, in the stored keys and in the label that displays it, and
    // the report has to name both.
    EXPECT_NE(outcome.text.find("'Canvas/Coins/Amount'"), std::string::npos) << outcome.text;
}

TEST(SessionReplay, ARecordedLineThatARecordingCannotHoldIsRefused) {
    engine::Recording recording = recordMenuSession();
    engine::InputEvent hostile;
    hostile.kind = engine::InputEvent::Kind::Command;
    hostile.name = "record /somewhere/else.rec";
    // Index 5 is the sixth frame, and the message counts frames from one, hence "frame 6" below.
    recording.frames[5].events.push_back(hostile);
    const engine::ReplayOutcome outcome = replay(recording);
    EXPECT_FALSE(outcome.same);
    EXPECT_NE(outcome.text.find("frame 6: the recorded console line 'record /somewhere/else.rec' failed: not a line a recording holds"),
              std::string::npos)
        << outcome.text;
}

TEST(SessionReplay, AKeptCopyMarksWhereItsLastSecondsBegin) {
    testing_support::SceneHarness harness(game::registerGameComponents, FARMSIM_GAME_DATA);
    engine::Host& host = harness.host();
    engine::RecordingHeader header = engine::captureRecordingHeader(host.services(), host.options().seed, false);
    header.launch = {{"scene", "MainMenu"}};
    host.recorder().start(header);
    ASSERT_TRUE(host.runtime().loadSceneNow("MainMenu"));
    harness.frames(600);  // ten seconds
    // Taking a copy leaves the recorder running, which is why a second copy can be taken at the
    // end of this test.
    const engine::Recording kept = engine::readRecording(host.recorder().copyBytes(4.0));
    ASSERT_TRUE(kept.mark);
    // 600 frames less 4 s × 60 leaves 360, and a check falls exactly there. A mark has to sit on a
    // check, so with a length that fell between two checks it would move back to the earlier one.
    EXPECT_EQ(*kept.mark, 360u);  // the last check at or before six seconds
    EXPECT_EQ(kept.frames.size(), 600u);
    // Without a length the copy is the whole session, and there is nothing to mark.
    EXPECT_FALSE(engine::readRecording(host.recorder().copyBytes()).mark);
}

}  // namespace
