/*
 * Runs short scripts through the automation console against a small scene and compares the exit
 * code, the standard output and the error output. Most tests are tables of scripts handed to one
 * helper, which builds a new scene for each row, so rows cannot affect each other. The tests after
 * the tables need more than a row can say: a data folder of their own, a car, or a look at the
 * scene's state once the script has ended. Throughout, exit code 0 means the script ran without
 * failure, 1 that something it expected or waited for did not come about, and 2 that a line could
 * not be carried out as written.
 */
#include "platform/console/automation_console.h"

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "console_fixture.h"
#include "platform/runtime/runtime.h"

namespace {

using console_test::ConsoleScene;
using console_test::RunResult;

// One row of a table: a script, whose lines are separated by newlines, and what the run must give.
// Rows are written without field names, so the order of the fields matters. No text may be null,
// since each is compared or read directly.
struct Case {
    const char* script;
    int exitCode;
    const char* out;     // the whole standard output
    const char* errors;  // a part of the error output; "" when there must be none
};

// Each case runs on a fresh scene.
void expectCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        ConsoleScene scene;
        const RunResult r = scene.run(c.script);
        EXPECT_EQ(r.exitCode, c.exitCode);
        // Standard output is compared whole, so a stray line fails the row. Error output is only
        // searched for a part, which lets rows name the telling words and leave out the rest.
        EXPECT_EQ(r.out, c.out);
        // Looks at the first character: an empty text asks for no error output at all, which is
        // stricter than searching for nothing, as that would match anything.
        if (*c.errors) {
            EXPECT_NE(r.errors.find(c.errors), std::string::npos) << r.errors;
        } else {
            EXPECT_EQ(r.errors, "");
        }
    }
}

// A print line repeats the kind and the target before the value, with the quotes around the target
// removed. A component type alone picks the Probe whose count is 3, while the one on Level/Hidden
// has to be named with its path and a colon. References print as the object's name or path, or as
// null when empty, so the two posts look alike here. A deleted preference reads as 0 again.
// Comments, blank lines, indentation and carriage returns at line ends are passed over.
TEST(AutomationConsole, PrintsValuesAsSceneFilesWriteThem) {
    expectCases({
        {"print field Probe count", 0, "field Probe count 3\n", ""},
        {"print field Probe speed", 0, "field Probe speed 1.5\n", ""},
        {"print field Probe flag", 0, "field Probe flag true\n", ""},
        {"print field Probe label", 0, "field Probe label \"tractor\"\n", ""},
        {"print field Probe offset", 0, "field Probe offset [1, 2, 3]\n", ""},
        {"print field Probe tint", 0, "field Probe tint [1, 0.5, 0, 1]\n", ""},
        {"print field Probe target", 0, "field Probe target Barn\n", ""},
        {"print field Probe nothing", 0, "field Probe nothing null\n", ""},
        {"print field Probe buddy", 0, "field Probe buddy Level/Hidden\n", ""},
        {"print field Probe points", 0, "field Probe points [\"Barn\", null, \"Gate\"]\n", ""},
        {"print field Probe posts", 0, "field Probe posts [\"Gate/Post\", \"Gate/Post\"]\n", ""},
        {"print field Level/Hidden:Probe count", 0, "field Level/Hidden:Probe count 0\n", ""},
        {"print timescale", 0, "timescale 1\n", ""},
        {"print active Player\nprint active Level/Hidden", 0, "active Player true\nactive Level/Hidden false\n", ""},
        {"print active \"Level/Player\"", 0, "active Level/Player true\n", ""},
        {"print position Player", 0, "position Player 1 2 3\n", ""},
        {"setpref coins 250\nprint pref coins\ndelpref coins\nprint pref coins", 0, "pref coins 250\npref coins 0\n", ""},
        {"call Probe Say one\ncall Probe Say two\nprint log 2", 0, "log one\nlog two\n", ""},
        {"# a comment\n\n   # an indented one\r\nprint timescale\r\n", 0, "timescale 1\n", ""},
    });
}

// A dot after the component leads to a field, and a further number to an entry of a list, counted
// from 0. Probe.points.2 is thus the third entry, the Gate at z = 20, and moving the Player there
// gives it that position.
TEST(AutomationConsole, PathsFollowReferenceFieldsAndListEntries) {
    expectCases({
        {"print position Probe.target", 0, "position Probe.target 10 0 0\n", ""},
        {"print position Probe.points.2", 0, "position Probe.points.2 0 0 20\n", ""},
        {"print active Probe.buddy", 0, "active Probe.buddy false\n", ""},
        {"print position Level/Player:Probe.target", 0, "position Level/Player:Probe.target 10 0 0\n", ""},
        // Two objects with the same path stay apart: the entry is the object the list holds.
        {"print position Probe.posts.0\nprint position Probe.posts.1", 0, "position Probe.posts.0 0 0 21\nposition Probe.posts.1 0 0 22\n",
         ""},
        {"moveto Player Probe.points.2\nprint position Player", 0, "position Player 0 0 20\n", ""},
    });
}

// The row passes in silence when its expectations hold, so the output stays empty. The tick counts
// fix the clock at 60 frames a second: wait counts unscaled time, so 0.5 s gives 30 ticks even at
// time scale 0, while waitgame counts scaled time, so 1 s at 50 percent takes 120 frames. A wait
// of 0 runs no frame. A key pressed for two frames and released before the third is seen held
// twice. Text keeps its inner double space, both as an argument and as an expected value.
TEST(AutomationConsole, CommandsActOnTheGame) {
    expectCases({
        {"call Probe Bump\nexpect field Probe count == 4", 0, "", ""},
        {"call Probe Add -5\nexpect field Probe count == -2", 0, "", ""},
        {"call Probe SetLabel \"big  red\"\nexpect field Probe label == big  red", 0, "", ""},
        {"call Level/Hidden:Probe Bump\nexpect field Level/Hidden:Probe count == 1\nexpect field Probe count == 3", 0, "", ""},
        {"call Probe SetScalePercent 0\nexpect timescale == 0", 0, "", ""},
        {"frames 0\nexpect field Probe ticks == 0\nframes 3\nexpect field Probe ticks == 3", 0, "", ""},
        {"wait 1\nexpect field Probe ticks == 60", 0, "", ""},
        {"call Probe SetScalePercent 0\nwait 0.5\nexpect field Probe ticks == 30", 0, "", ""},
        {"call Probe SetScalePercent 50\nwaitgame 1\nexpect field Probe ticks == 120", 0, "", ""},
        {"call Probe SetScalePercent 0\nwaitgame 0\nexpect field Probe ticks == 0", 0, "", ""},
        {"move Player 4 5.5 -6\nprint position Player", 0, "position Player 4 5.5 -6\n", ""},
        {"click Ui/Go\nexpect field Probe count == 4", 0, "", ""},
        {"down Ui/Go\nup Ui/Go\nexpect field Probe count == 113", 0, "", ""},
        {"toggle Ui/Sound off\nexpect field Probe label == false\ntoggle Ui/Sound on\nexpect field Probe label == true", 0, "", ""},
        {"slider Ui/Volume 7\nexpect field Probe count == 10", 0, "", ""},
        {"key space down\nframes 2\nkey space up\nframes 1\nexpect field Probe spaceFrames == 2", 0, "", ""},
        {"axis \"Mouse X\" 0.5\nframes 1\nexpect field Probe mouseX == 0.5", 0, "", ""},
        {"call Probe Save\nexpect pref probe == 3", 0, "", ""},
        {"call Probe Say tractor attached\nexpect log attached", 0, "", ""},
    });
}

// Numbers are compared with a small tolerance: 1.5 equals 1.50005, and also counts as at most
// 1.49995. The same holds for each number in a vector, as 3 against 3.00005 shows. Text may be
// given with or without quotes but must match whole, so "trac" differs from "tractor". A
// preference that was never set compares as 0.
TEST(AutomationConsole, ExpectationsThatHold) {
    expectCases({
        {"expect field Probe speed == 1.50005\nexpect field Probe speed != 1.6\nexpect field Probe speed <= 1.49995\n"
         "expect field Probe speed >= 1.50005\nexpect field Probe speed < 1.6\nexpect field Probe speed > 1.4",
         0, "", ""},
        {"expect field Probe flag == true\nexpect field Probe flag != false", 0, "", ""},
        {"expect field Probe label == tractor\nexpect field Probe label == \"tractor\"\nexpect field Probe label != trac", 0, "", ""},
        {"expect field Probe offset == [1, 2, 3.00005]\nexpect field Probe offset != [1, 2, 4]", 0, "", ""},
        {"expect field Probe points == [\"Barn\", null, \"Gate\"]", 0, "", ""},
        {"expect field Probe target == Barn\nexpect field Probe target != Gate\nexpect field Probe nothing == null", 0, "", ""},
        // A reference matches any name or path of its object.
        {"expect field Probe buddy == Level/Hidden\nexpect field Probe buddy == Hidden", 0, "", ""},
        {"expect active Player true\nexpect active Level/Hidden false", 0, "", ""},
        {"setpref coins 5\nexpect pref coins == 5\nexpect pref coins > 4\nexpect pref coins <= 5\nexpect pref none == 0", 0, "", ""},
        {"expect timescale == 1\nexpect timescale >= 0.99995", 0, "", ""},
    });
}

TEST(AutomationConsole, AFailedExpectationPrintsTheActualValueAndExitsWithOne) {
    expectCases({
        {"expect field Probe count == 4", 1, "FAIL line 1: expect field Probe count == 4: actual 3\n", ""},
        {"frames 1\n# one frame\nexpect field Probe ticks > 1", 1, "FAIL line 3: expect field Probe ticks > 1: actual 1\n", ""},
        {"expect field Probe speed > 1.49995", 1, "FAIL line 1: expect field Probe speed > 1.49995: actual 1.5\n", ""},
        {"expect field Probe label != tractor", 1, "FAIL line 1: expect field Probe label != tractor: actual \"tractor\"\n", ""},
        {"expect field Probe target == Gate", 1, "FAIL line 1: expect field Probe target == Gate: actual Barn\n", ""},
        {"expect field Probe nothing != null", 1, "FAIL line 1: expect field Probe nothing != null: actual null\n", ""},
        {"expect field Probe offset == [1, 2, 4]", 1, "FAIL line 1: expect field Probe offset == [1, 2, 4]: actual [1, 2, 3]\n", ""},
        {"expect active Player false", 1, "FAIL line 1: expect active Player false: actual true\n", ""},
        {"expect timescale < 1", 1, "FAIL line 1: expect timescale < 1: actual 1\n", ""},
        {"setpref coins 5\nexpect pref coins >= 6", 1, "FAIL line 2: expect pref coins >= 6: actual 5\n", ""},
        {"call Probe Say hello\nexpect log hello\nexpect log hello", 1,
         "FAIL line 3: expect log hello: no log line containing \"hello\" since the previous expect log (none was written)\n", ""},
        {"call Probe Say zero\nexpect log zero\ncall Probe Say one\nexpect log two", 1,
         "FAIL line 4: expect log two: no log line containing \"two\" since the previous expect log (1 written, the last: "
         "\"one\")\n",
         ""},
    });
}

// These scripts cannot be carried out as written: the command, an argument, the target or the type
// of a value is wrong. Nothing goes to standard output, and the message names the line, the
// offending word and often the usage. Whole numbers must fit 32 bits, so 99999999999 is refused
// and not cut down. Ordering operators are refused for text, and an empty reference, an entry past
// the end of a list and a number after a field that is no list each get a message of their own. A
// scene that does not exist also belongs here, whereas one that exists but cannot load exits with
// 1.
TEST(AutomationConsole, UnknownCommandsAndBadArgumentsExitWithTwo) {
    expectCases({
        {"clik Ui/Go", 2, "", "error line 1: unknown command 'clik'"},
        {"# comment\n\nfrobnicate now", 2, "", "error line 3: unknown command 'frobnicate'"},
        {"print", 2, "", "print needs one of: pref, scene, timescale, active, field, position, log"},
        {"print nothing", 2, "", "unknown kind of print 'nothing'"},
        {"expect", 2, "", "expect needs one of: pref, scene, timescale, active, field, log"},
        {"frames", 2, "", "error line 1: frames: missing N (usage: frames N)"},
        {"frames x", 2, "", "frames: N 'x' is not a whole number >= 0 (usage: frames N)"},
        {"frames -1", 2, "", "is not a whole number >= 0"},
        {"frames 1 2", 2, "", "frames: too many arguments (usage: frames N)"},
        {"wait -1", 2, "", "wait: S '-1' is not a number of seconds >= 0"},
        {"waitgame soon", 2, "", "waitgame: S 'soon' is not a number"},
        {"drive 2 0 0", 2, "", "drive: THROTTLE '2' is not a number from -1 to 1"},
        {"toggle Ui/Sound maybe", 2, "", "toggle: on|off 'maybe' is not one of on|off"},
        {"key space sideways", 2, "", "is not one of down|up"},
        {"expect active Player yes", 2, "", "is not one of true|false"},
        {"expect pref coins ~= 3", 2, "", "expect pref: OP '~=' is not one of == != < <= > >="},
        {"setpref coins 99999999999", 2, "", "setpref: VALUE '99999999999' is not a 32-bit whole number"},
        {"setpref coins 1.5", 2, "", "is not a 32-bit whole number"},
        {"setpref \"my coins\" 5", 2, "", "setpref: 'my coins' is not a key (1 to 64 letters, digits, '_', '-' or '.')"},
        {"delpref kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk", 2, "",
         "delpref: 'kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk' is not a key"},
        {"call Probe", 2, "", "call: missing METHOD (usage: call TARGET METHOD [ARG])"},
        {"call Probe Nope", 2, "", "error line 1: call Probe Nope: Probe has no method 'Nope'"},
        {"call Probe Add many", 2, "", "Probe.Add takes a whole number, not 'many'"},
        {"call Probe Add", 2, "", "Probe.Add takes a whole number"},
        {"call Probe Bump 3", 2, "", "Probe.Bump takes no argument"},
        {"call Probe SetLabel", 2, "", "Probe.SetLabel takes a text"},
        {"call Nobody Bump", 2, "", "unknown component type 'Nobody'"},
        {"call Nowhere:Probe Bump", 2, "", "no object 'Nowhere'"},
        {"call Barn:Probe Bump", 2, "", "'Barn' has no Probe"},
        {"click Nowhere", 2, "", "error line 1: click Nowhere: no object 'Nowhere'"},
        {"click Player", 2, "", "'Player' has no Button"},
        {"toggle Ui/Go on", 2, "", "'Ui/Go' has no Toggle"},
        {"slider Ui/Go 1", 2, "", "'Ui/Go' has no Slider"},
        {"print field Probe missing", 2, "", "Probe has no field 'missing'"},
        {"print position Probe.count", 2, "", "Probe.count (int) is not a reference"},
        {"print position Probe.nothing", 2, "", "Probe.nothing is empty"},
        {"print position Probe.points.1", 2, "", "Probe.points.1 is empty"},
        {"print position Probe.points.7", 2, "", "'7' is not an entry of Probe.points (it has 3)"},
        {"print position Probe.points", 2, "", "Probe.points is a list; name an entry (Probe.points.0)"},
        {"print position Probe.target.0", 2, "", "Probe.target is not a list"},
        {"expect field Probe label < x", 2, "", "< compares numbers; Probe.label (string) takes == or !="},
        {"expect field Probe flag == maybe", 2, "", "Probe.flag (bool): 'maybe' is not true or false"},
        {"expect field Probe count == many", 2, "", "Probe.count (int): 'many' is not a number"},
        {"expect field Probe offset == 1 2 3", 2, "", "Probe.offset (vector): give the value as a scene file writes it, like [1, 2, 3]"},
        {"load ../etc", 2, "", "'../etc' is not a scene name"},
        {"load Nowhere", 2, "", "no scene 'Nowhere'"},
        {"print active \"Player", 2, "", "error line 1: unclosed double quote"},
        {"drive 0 0 0", 2, "", "there is no active player vehicle"},
        {"ads fill 0", 2, "", "fill takes FORMAT on|off"},
    });
}

// A data folder of its own with a sound scene and one that cannot load.
class ConsoleLoadTest : public testing::Test {
protected:
    ConsoleLoadTest() {
        // The process id keeps test processes that run at the same time out of each other's
        // folders. The destructor removes the folder, so it must stay one that belongs to this
        // fixture alone.
        root = std::filesystem::temp_directory_path() / ("console-load-" + std::to_string(getpid()));
        std::filesystem::create_directories(root / "scenes");
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete on disk before a console reads it. The scene name used in scripts is the file
        // name without its ending.
        std::ofstream(root / "scenes" / "Yard.json") << R"({"objects": [{"name": "Shed", "position": [1, 0, 2]}]})";
        std::ofstream(root / "scenes" / "Broken.json") << R"({"objects": [{"name": "Shed", "components": [{"type": "NoSuchThing"}]}]})";
    }
    ~ConsoleLoadTest() override { std::filesystem::remove_all(root); }
    std::filesystem::path root;
};

// In the last row the first load works and the second fails with exit code 1. The print after it
// leaves no output, because the script ends at the failure. The message gives the scene file as
// data/scenes/Broken.json and not by its place in the temporary folder.
TEST_F(ConsoleLoadTest, LoadReplacesTheSceneOrFailsWithTheLoadersReason) {
    const struct {
        const char* script;
        int exitCode;
        const char* out;
    } cases[] = {
        {"load Yard\nexpect scene Yard\nprint scene\nprint position Shed", 0, "scene Yard\nposition Shed 1 0 2\n"},
        {"load Yard\nexpect scene Farm", 1, "FAIL line 2: expect scene Farm: actual Yard\n"},
        {"load Yard\nload Broken\nprint scene", 1,
         "FAIL line 2: load Broken: cannot load scene 'Broken': data/scenes/Broken.json: Shed: components[0]: unknown "
         "component type 'NoSuchThing'\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        // The folder is handed over as the data folder, so load looks for scenes there and the
        // game's own scenes play no part.
        ConsoleScene scene(root.string());
        const RunResult r = scene.run(c.script);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.errors;
        EXPECT_EQ(r.out, c.out);
    }
}

// The arguments of drive are throttle, steer and brake, in that order, and the values are still
// set on the car once the script has ended.
TEST(AutomationConsole, DriveHoldsTheActiveVehiclesInputs) {
    ConsoleScene scene;
    engine::VehicleController& car = scene.addCar();
    RunResult r = scene.run("drive 0.5 -0.25 1");
    EXPECT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_FLOAT_EQ(car.inputs().throttle, 0.5f);
    EXPECT_FLOAT_EQ(car.inputs().steer, -0.25f);
    EXPECT_FLOAT_EQ(car.inputs().brake, 1.0f);
    // The second script runs on the same scene, so it must set the brake back to 0; the full brake
    // from the first would otherwise hold the car. The 2 s are 120 frames of simulated time for it
    // to gather speed.
    r = scene.run("drive 1 0 0\nwait 2\nexpect field VehicleController currentSpeed > 10");
    EXPECT_EQ(r.exitCode, 0) << r.out << r.errors;
}

TEST(AutomationConsole, MoveTakesTheRigidBodyAlong) {
    ConsoleScene scene;
    engine::VehicleController& car = scene.addCar();
    // The first 30 frames let physics act on the car before the move, and the 3 after it give
    // physics the chance to undo a move that did not reach the body.
    const RunResult r = scene.run("frames 30\nmove Car 0 0.6 30\nframes 3");
    EXPECT_EQ(r.exitCode, 0) << r.errors;
    // Had only the transform moved, the next physics step would have put the car back at z = 0.
    EXPECT_NEAR(car.transform().position().z, 30.0f, 0.5f);
}

TEST(AutomationConsole, TheRunStopsAtTheFirstFailureOrError) {
    // The three scripts stop for different reasons: an expectation that does not hold, an argument
    // that cannot be read, and a method that does not exist. In each, the second line would raise
    // the count from 3 to 4.
    for (const char* script :
         {"expect field Probe count == 0\ncall Probe Bump", "frames x\ncall Probe Bump", "call Probe Nope\ncall Probe Bump"}) {
        SCOPED_TRACE(script);
        ConsoleScene scene;
        EXPECT_NE(scene.run(script).exitCode, 0);
        // Still the starting value, so the line after the stop was not carried out.
        EXPECT_EQ(scene.probe->count, 3);
    }
}

// At time scale 0 the game clock never reaches the asked second, so without a limit waitgame would
// run frames for ever. The limit is measured in unscaled time, which goes on while the game stands
// still.
TEST(AutomationConsole, WaitgameFailsWhenGameTimeStandsStillFor600Seconds) {
    ConsoleScene scene;
    const RunResult r = scene.run("call Probe SetScalePercent 0\nwaitgame 1\ncall Probe Bump");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "FAIL line 2: waitgame 1: game time stood still for 600 s of unscaled time (time scale 0) after 0 of 1 s\n");
    // The clock moves in frames of 1/60 s, so the stop may fall up to one frame away from 600 s.
    EXPECT_NEAR(scene.harness.time().unscaledClock(), 600.0, 1.0 / 60.0);
    EXPECT_EQ(scene.probe->count, 3);
}

// Quitting is a normal end, so the exit code is 0, yet the error output tells which line the
// script stopped at.
TEST(AutomationConsole, TheGameQuittingEndsTheScript) {
    ConsoleScene scene;
    const RunResult r = scene.run("call Probe Quit\ncall Probe Bump\nframes 5");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.errors.find("line 1: the game quit"), std::string::npos) << r.errors;
    EXPECT_EQ(scene.probe->count, 3);
    // The 5 frames asked for after the quit were not run either, or the count of ticks would have
    // risen.
    EXPECT_EQ(scene.probe->ticks, 0);
}

}  // namespace
