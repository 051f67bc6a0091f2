/*
 * Builds the test scene as JSON, loads it through the harness and gives tests short ways to read
 * and set its objects. The constructor fills the Tutorial's fields with defaults, a test may
 * change them, and load() writes them into the scene and finds the new component. The helpers that
 * reach scene objects look them up by name at each call, so they need a load() first and keep
 * working after another one.
 */
#include "tutorial_fixture.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/graphics/sprite.h"
#include "platform/registry/registry.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene_loader.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/vehicles/vehicle_controller.h"
#include "platform/vehicles/vehicle_system.h"
#include "register_game.h"

namespace tutorial_testing {

namespace {

// Counts from 0, so numbered("s", 9) gives "s0" to "s8" and a text seen in a test tells which
// entry it came from.
nlohmann::json numbered(const std::string& prefix, int count) {
    nlohmann::json out = nlohmann::json::array();
    for (int i = 0; i < count; ++i) out.push_back(prefix + std::to_string(i));
    return out;
}

nlohmann::json object(const std::string& name, nlohmann::json components = nlohmann::json::array()) {
    return {{"name", name}, {"components", std::move(components)}};
}

}  // namespace

// The component types are registered with the harness before any load, because the scene text
// names components by type.
TutorialFixture::TutorialFixture() : harness(game::registerGameComponents) {
    nlohmann::json positions = nlohmann::json::array();
    // The x value equals the index, so a panel at x = 7 must have taken entry 7.
    for (int i = 0; i < 9; ++i) positions.push_back({i, 0, 0});
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < 8; ++i) list.push_back("B" + std::to_string(i));
    // The keys must keep the component's own spelling. Values such as "Hint/Text" are object
    // paths, while lists such as {1} become JSON arrays.
    fields = {{"tutorialImg", "Hint"},
              {"TutorialTextLatest", "Hint/Text"},
              {"TutorialText", "Line"},
              {"ObjectivePanel", "Objective"},
              {"TutorialCultivatorAttachy", "ToCultivator"},
              {"TutorialCultivatorDEAttachy", "ToDetach"},
              {"DeattachytutorialObj", "ToDetach/Beacon"},
              {"ArrowObj", "ToCultivator/Beacon"},
              {"ArrowTutorial", "AirArrow"},
              {"NormalImg", "ShowcaseRounded"},
              {"FlipImg", "ShowcaseCircle"},
              {"LengthOfInitialTutorial", 3},
              {"forflipindex", {1}},
              {"TurnOfObjectiveIndex", {2}},
              {"TutorialStrings", numbered("s", 9)},
              {"alltutPos", positions},
              {"DroneControllerButton", list},
              {"TutorialMsg", numbered("m", 11)},
              {"onetime", {false, false, false, false, false}},
              {"HelicoptertcontrollerScreipt", "Heli"}};
}

void TutorialFixture::load() {
    nlohmann::json objects = nlohmann::json::array();
    // The fields are copied here, so a later change to them counts only from the next load().
    objects.push_back(object("Tutorial", {{{"type", "Tutorial"}, {"fields", fields}}}));
    nlohmann::json hint = object("Hint", {{{"type", "RectTransform"}}, {{"type", "Image"}}});
    hint["active"] = false;
    hint["children"] = {object("Text", {{{"type", "RectTransform"}}, {{"type", "Text"}}})};
    objects.push_back(hint);
    objects.push_back(object("Line", {{{"type", "Text"}}}));
    objects.push_back(object("Objective"));
    nlohmann::json toCultivator = object("ToCultivator");
    // Both markers have a child called Beacon, so tests reach them by path, as in
    // "ToCultivator/Beacon".
    toCultivator["children"] = {object("Beacon")};
    toCultivator["children"][0]["active"] = false;
    objects.push_back(toCultivator);
    nlohmann::json toDetach = object("ToDetach");
    toDetach["active"] = false;
    toDetach["children"] = {object("Beacon")};
    toDetach["children"][0]["active"] = false;
    objects.push_back(toDetach);
    nlohmann::json arrow = object("AirArrow");
    arrow["active"] = false;
    objects.push_back(arrow);
    for (int i = 0; i < 8; ++i) {
        objects.push_back(object("B" + std::to_string(i), {{{"type", "Button"}, {"fields", {{"interactable", !buttonsLocked}}}}}));
    }
    // There is no ground in the scene; without gravity the car stays where it is while frames run.
    objects.push_back(object("Car", {{{"type", "Rigidbody"}, {"fields", {{"useGravity", false}}}}, {{"type", "VehicleController"}}}));
    objects.push_back(object("Heli", {{{"type", "HeliController"}, {"enabled", false}}}));
    harness.setTimeScale(1.0f);  // as a level's controller does at its start
    harness.loadText(nlohmann::json{{"objects", objects}}.dump(), "test");
    harness.frames(1);
    // Each load brings a new component, so the pointer from an earlier one must be replaced.
    mTutorial = harness.scene().findComponent<game::Tutorial>();
    // A failed ASSERT leaves load() only, not the function that called it.
    ASSERT_NE(mTutorial, nullptr);
    // Set after the first frame, so that logSinceMark() leaves out what the start wrote.
    markLog();
}

void TutorialFixture::skipIntroduction() {
    // Drops the scheduled first pause; with a length of 0 no introduction page is left either.
    // Only the loaded component changes, so another load() brings both back.
    mTutorial->cancelInvoke();
    mTutorial->LengthOfInitialTutorial = 0;
}

game::HeliController& TutorialFixture::flight() { return *harness.object("Heli").getComponent<game::HeliController>(); }

std::string TutorialFixture::line() { return harness.object("Line").getComponent<engine::Text>()->text; }
std::string TutorialFixture::hintText() { return harness.object("Hint/Text").getComponent<engine::Text>()->text; }

std::string TutorialFixture::hintSprite() {
    const auto* sprite = harness.object("Hint").getComponent<engine::Image>()->sprite.get();
    // An image without a sprite gives an empty name.
    return sprite ? sprite->name : "";
}

float TutorialFixture::hintX() { return harness.object("Hint").transform().localPosition().x; }

std::string TutorialFixture::buttons() {
    std::string out;
    // Reads whether a button can be pressed, not whether its object is on; B0 comes first, so
    // "00100000" means B2 alone.
    for (int i = 0; i < 8; ++i) out += harness.object("B" + std::to_string(i)).getComponent<engine::Button>()->interactable ? '1' : '0';
    return out;
}

void TutorialFixture::setButtons(const std::string& pattern) {
    // The pattern needs eight characters; any character but '1' switches its button off.
    for (int i = 0; i < 8; ++i) harness.object("B" + std::to_string(i)).getComponent<engine::Button>()->interactable = pattern[i] == '1';
}

void TutorialFixture::setSpeed(float kmh) {
    auto* car = harness.object("Car").getComponent<engine::VehicleController>();
    // Making the car the active vehicle here means that setSpeed(5.5f) alone meets a drive step's
    // need for more than 5.
    harness.host().services().vehicles->setActiveVehicle(car);
    car->currentSpeed = kmh;
}

void TutorialFixture::advanceGame(double seconds) {
    // The small margin keeps rounding in the summed frame times from costing an extra frame.
    const double end = harness.time().gameClock() + seconds - 1e-6;
    // Runs whole frames, so it may end slightly late. At time scale 0 the clock stands still, and
    // the guard ends the loop after 100000 frames.
    for (int guard = 0; harness.time().gameClock() < end && guard < 100000; ++guard) harness.frames(1);
}

void TutorialFixture::markLog() { mLogMark = harness.host().log().tail().totalWritten(); }

std::vector<std::string> TutorialFixture::logSinceMark() {
    const std::size_t written = harness.host().log().tail().totalWritten();
    // The counter's growth is the number of lines to fetch: a mark at 12 and 13 written gives the
    // last 1.
    return harness.host().log().tail().last(written - mLogMark);
}

}  // namespace tutorial_testing
