// The console tells the truth: a command that could not do what its line says fails the script,
// as a person would notice that a tap did nothing.
#include <sqlite3.h>

#include <filesystem>
#include <sstream>

#include <unistd.h>

#include "console_fixture.h"
#include "platform/assets/assets.h"
#include "platform/graphics/material.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/host/host.h"
#include "platform/runtime/runtime.h"
#include "platform/sdk/ads_sdk.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/vehicles/vehicle_system.h"

namespace {

using console_test::ConsoleScene;
using console_test::RunResult;

// The script is a std::string because some are put together at run time, such as the 70000-digit
// line. The message is matched as a fragment, so a case can give just the part that matters.
struct TruthCase {
    const char* what;
    std::string script;
    int exitCode;
    const char* message;  // a part of the output (exit 1) or of the errors (exit 2)
};

// Gives each case its own scene, so no case sees the effects of another. It suits only scripts
// that must leave the Player's count alone, and prepare has to respect that too.
void expectCases(const std::vector<TruthCase>& cases, const std::function<void(ConsoleScene&)>& prepare = {}) {
    for (const TruthCase& c : cases) {
        SCOPED_TRACE(c.what);
        ConsoleScene scene;
        // A default-made std::function is empty, and calling it would throw.
        if (prepare) prepare(scene);
        const RunResult r = scene.run(c.script);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.out << r.errors;
        // A failed command reports in the normal output and a refused line in the errors, so the
        // exit code decides where to look.
        const std::string& text = c.exitCode == 1 ? r.out : r.errors;
        EXPECT_NE(text.find(c.message), std::string::npos) << text;
        // The fixture starts the count at 3. One Bump would make it 4 and a press of Go 13, so an
        // unchanged 3 shows that the command failed without acting first.
        EXPECT_EQ(scene.probe->count, 3) << "nothing reached the probe";
    }
}

TEST(ConsoleTruth, ControlsThatCannotTakeInputFailTheScript) {
    expectCases(
        {
            {"click on a locked button", "click Ui/Locked", 1,
             "FAIL line 1: click Ui/Locked: Button 'Ui/Locked' cannot take input: it is not interactable"},
            {"down on a locked button", "down Ui/Locked", 1, "cannot take input: it is not interactable"},
            {"up on a locked button", "up Ui/Locked", 1, "cannot take input: it is not interactable"},
            {"click on a hidden button", "click Ui/Go", 1, "Button 'Ui/Go' cannot take input: it is not active"},
            {"toggle switched off", "toggle Ui/Sound on", 1, "Toggle 'Ui/Sound' cannot take input: its component is disabled"},
            {"slider inactive", "slider Ui/Volume 5", 1, "Slider 'Ui/Volume' cannot take input: it is not active"},
        },
        [](ConsoleScene& scene) {
            // This runs before each of the six cases. Locked needs nothing here, since the fixture
            // already makes it not interactable.
            scene.harness.object("Ui/Go").setActive(false);
            scene.harness.object("Ui/Volume").setActive(false);
            // Only the component goes off while its object stays active, which is why the expected
            // reason differs from that of Go and Volume.
            scene.harness.object("Ui/Sound").getComponent<engine::Toggle>()->setEnabled(false);
        });
}

TEST(ConsoleTruth, BadLinesAreRefused) {
    // Joins 24 copies of "x:Probe" with 23 dots; the loop starts at 1 because the first copy is
    // already there. Treating each dot as a split or not would give 2^23, about 8.4 million,
    // combinations.
    const std::string path24 = [] {
        std::string p = "x:Probe";
        for (int i = 1; i < 24; ++i) p += ".x:Probe";
        return p;
    }();
    // The frame count and the wait sit just past their limits: 216001 against 216000, and 3600.5
    // against 3600. The long line has 70010 characters, over the 65536 allowed, and is followed by
    // a Bump that would raise the count to 4 if the script went on.
    expectCases({
        {"unknown key", "key flux down", 2, "error line 1: key flux down: 'flux' is not a key name"},
        {"too many frames", "frames 216001", 2, "frames: N '216001' is not a whole number up to 216000"},
        {"too long a wait", "wait 3600.5", 2, "wait: S '3600.5' is not a number of seconds up to 3600"},
        {"too long a game wait", "waitgame 1e9", 2, "waitgame: S '1e9' is not a number of seconds up to 3600"},
        {"over-long line", "print log " + std::string(70000, '1') + "\ncall Probe Bump", 2, "error line 1: longer than 65536 characters"},
        // Each dot may end a target; resolving must not try every split of every split.
        {"path of 24 failing steps", "print position " + path24, 2, "no object"},
    });
    // The accepted side: names in mixed case, a quoted name with a space in it, and "up" for keys
    // that were never down, such as F5 and q.
    ConsoleScene scene;
    EXPECT_EQ(scene.run("key Space down\nkey \"left shift\" down\nkey F5 up\nkey keypad7 down\nkey q up").exitCode, 0);
}

// Targets chained through reference fields, and names that hold dots and colons themselves,
// resolve as written, at the end of a line of the longest length too.
TEST(ConsoleTruth, ChainedTargetsAndNamesWithDotsAndColonsResolve) {
    ConsoleScene scene;
    engine::SceneObject& gate = scene.harness.object("Gate");
    scene.hiddenProbe->target = &gate;
    scene.hiddenProbe->buddy = scene.probe;
    engine::SceneObject& odd = scene.harness.scene().createObject("v1.2:beta");
    odd.transform().setPosition({7, 0, 0});
    odd.addComponent<console_test::Probe>().points = {&gate};
    std::string chain = "Probe";
    for (int i = 0; i < 3000; ++i) chain += ".buddy:Probe";  // Player's probe, Hidden's, Player's, ...
    const RunResult r = scene.run(
        "print position Probe.buddy:Probe.target\n"
        "print position v1.2:beta\n"
        "print position v1.2:beta:Probe.points.0\n"
        "print position " +
        chain + ".buddy:Probe.target");
    EXPECT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_EQ(r.out,
              "position Probe.buddy:Probe.target 0 0 20\n"
              "position v1.2:beta 7 0 0\n"
              "position v1.2:beta:Probe.points.0 0 0 20\n"
              "position " +
                  chain + ".buddy:Probe.target 0 0 20\n");
}

// A canvas with the button Go and, over it, a full-screen panel that catches pointers.
void addCoveredButton(ConsoleScene& scene) {
    auto& s = scene.harness.scene();
    auto& canvasObject = s.createObject("Screen");
    canvasObject.addComponent<engine::RectTransform>();
    canvasObject.addComponent<engine::Canvas>();
    auto& button = s.createObject("Play", &canvasObject);
    button.addComponent<engine::RectTransform>();
    button.addComponent<engine::Image>();
    // Bound to the same Bump as Go, so a click that arrives takes the Player's count from 3 to 4.
    button.addComponent<engine::Button>().onClick.entries = {ConsoleScene::bind(scene.harness.object("Level/Player"), "Bump")};
    // Made after Play under the same parent, and expected to win at the button's centre. It has no
    // Button, so it stops a pointer without doing anything with it.
    auto& panel = s.createObject("Backdrop", &canvasObject);
    auto& rect = panel.addComponent<engine::RectTransform>();
    // Anchors at opposite corners with no extra size stretch the panel over the whole parent, so
    // it covers the button wherever that is laid out.
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.sizeDelta = {0, 0};
    panel.addComponent<engine::Image>();
}

TEST(ConsoleTruth, AClickGoesWhereAFingerAtTheControlsCentreWould) {
    expectCases({{"covered by a panel", "click Screen/Play", 1, "Button 'Screen/Play' is covered by 'Screen/Backdrop' at its centre"}},
                addCoveredButton);
    ConsoleScene scene;
    addCoveredButton(scene);
    // The only difference from the case above, so the panel alone accounts for the refusal there.
    scene.harness.object("Screen/Backdrop").setActive(false);
    // The script checks the count itself, so exit code 0 covers both the click and the 3 + 1. The
    // bare name Probe has to find the Player's, as the one on Hidden has a count of 0.
    EXPECT_EQ(scene.run("click Screen/Play\nexpect field Probe count == 4").exitCode, 0);
}

// `print pressable` lists what click, toggle and slider would take now, and nothing else: not a
// locked or switched-off control, not one a panel covers, nothing while a full-screen ad is up.
TEST(ConsoleTruth, PressableListsWhatAFingerCouldPressNow) {
    ConsoleScene scene;
    addCoveredButton(scene);
    scene.harness.object("Ui/Volume").setActive(false);
    const std::string everything = "pressable 3\nbutton Ui/Go\ntoggle Ui/Sound\nbutton Screen/Play\n";
    EXPECT_EQ(scene.run("print pressable").out, "pressable 2\nbutton Ui/Go\ntoggle Ui/Sound\n") << "Play is under the backdrop";
    scene.harness.object("Screen/Backdrop").setActive(false);
    const RunResult uncovered = scene.run("print pressable");
    EXPECT_EQ(uncovered.out, everything);
    // Each listed control takes the press it is listed for.
    EXPECT_EQ(scene.run("click Ui/Go\ntoggle Ui/Sound on\nclick Screen/Play").exitCode, 0);

    engine::ads::AdsSdk& ads = *scene.harness.host().services().ads;
    ads.screen().open(engine::ads::ShownAd{}, ads.now());
    EXPECT_EQ(scene.run("print pressable").out, "pressable 0\n") << "the ad takes every finger";
    ads.screen().close();
    EXPECT_EQ(scene.run("print pressable").out, everything);
}

// `key` is the window's keyboard: the driving keys drive the active vehicle, as arrows or WASD do.
TEST(ConsoleTruth, DrivingKeysDriveAsTheWindowsKeyboardDoes) {
    // One scene serves all the steps, so a key stays down until a later step lifts it. The order
    // of the steps matters.
    ConsoleScene scene;
    scene.addCar();
    engine::VehicleSystem& vehicles = *scene.harness.host().services().vehicles;
    struct Step {
        const char* script;
        bool accelerator, brake;
        float wheel;  // in units of full lock
    };
    // In step two W takes over before the up arrow is lifted, so the throttle stays on. In step
    // five D joins the left arrow still held from step four, and -1 + 1 gives 0. Step six lifts
    // the left arrow, which leaves D alone and the wheel at +1.
    for (const Step& step : {Step{"key up down", true, false, 0.0f}, Step{"key w down\nkey up up", true, false, 0.0f},
                             Step{"key W up\nkey space down", false, true, 0.0f}, Step{"key space up\nkey left down", false, false, -1.0f},
                             Step{"key d down", false, false, 0.0f}, Step{"key a up\nkey left up", false, false, 1.0f}}) {
        SCOPED_TRACE(step.script);
        EXPECT_EQ(scene.run(step.script).exitCode, 0);
        const engine::DriverInputs pedals = vehicles.mobileInputs(10.0f);  // rolling forward: the brake brakes
        // Only the sign is compared, so the test doesn't depend on how strongly a key presses the
        // pedal.
        EXPECT_EQ(pedals.throttle > 0.0f, step.accelerator);
        EXPECT_EQ(pedals.brake > 0.0f, step.brake);
        EXPECT_FLOAT_EQ(vehicles.wheelAngle(), step.wheel * vehicles.maxWheelAngle);
    }
}

// What the game changes at run time can be read: a component's enabled flag, and the material a
// renderer draws with once it has its own copy.
TEST(ConsoleTruth, FieldsReachTheStateAsItIsNow) {
    ConsoleScene scene;
    auto shared = scene.harness.host().assets().add<engine::Material>("Grass");
    shared->color = {0, 1, 0, 1};
    auto& renderer = scene.harness.object("Barn").addComponent<engine::MeshRenderer>();
    renderer.setSharedMaterial(shared);
    // The script reads the component's own flag, which is separate from its object being off, so
    // it has to be switched here as well.
    scene.hiddenProbe->setEnabled(false);
    const RunResult before = scene.run(
        "print field Barn:MeshRenderer material\nprint field Barn:MeshRenderer material.color\n"
        "expect field Probe enabled == true\nexpect field Level/Hidden:Probe enabled == false");
    EXPECT_EQ(before.exitCode, 0) << before.out << before.errors;
    EXPECT_EQ(before.out, "field Barn:MeshRenderer material \"Grass\"\nfield Barn:MeshRenderer material.color [0, 1, 0, 1]\n");

    // Changed through material() and not through shared: a console that still read the shared
    // material would see green, [0, 1, 0, 1], and fail the first expectation.
    renderer.material().color = {1, 0, 0, 1};  // the game tints its own copy
    renderer.material().mainTextureOffset = {0.5f, 0};
    const RunResult after = scene.run(
        "expect field Barn:MeshRenderer material.color == [1, 0, 0, 1]\n"
        "expect field Barn:MeshRenderer material.mainTextureOffset == [0.5, 0]\n"
        "print field Barn:MeshRenderer material.shininess");
    // The code comes from the third line, which asks for a name the material doesn't offer. The
    // output is empty because expectations that hold print nothing, and the refused print writes
    // only to the errors.
    EXPECT_EQ(after.exitCode, 2) << after.out << after.errors;
    EXPECT_EQ(after.out, "");
    EXPECT_NE(after.errors.find("line 3: print field Barn:MeshRenderer material.shininess: MeshRenderer.material.shininess: "
                                "a material has color"),
              std::string::npos)
        << after.errors;
}

TEST(ConsoleTruth, ASetprefThatDidNotReachTheFileFailsTheScript) {
    // The process id keeps test processes running side by side out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("console_setpref_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    {
        // The inner scope ends the host's life before the folder is removed.
        engine::HostOptions options;
        options.dataRoot = FARMSIM_TEST_DATA;
        options.prefsDir = folder;
        options.echoLog = false;
        options.seed = 1;
        // The host has to come before the second connection: the folder was just removed, and
        // sqlite3_open doesn't create folders.
        engine::Host host(options);
        // Another process holds the file's write lock for longer than the store waits.
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open((folder / "prefs.db").c_str(), &other), SQLITE_OK);
        // IMMEDIATE takes the write lock at once. A plain BEGIN would wait for its first write,
        // and the console's own write would then go through.
        ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        std::ostringstream out;
        std::ostringstream errors;
        engine::AutomationConsole console(host, out, errors);
        std::istringstream script("setpref coins 10\nframes 1");
        EXPECT_EQ(console.run(script), 1);
        EXPECT_NE(out.str().find("FAIL line 1: setpref coins 10: the write of 'coins' did not reach the store"), std::string::npos)
            << out.str();
        // Lets go of the lock while the host still exists, so the host doesn't shut down against a
        // locked file.
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
