/*
 * Builds a small scene through a SceneHarness, runs console scripts against it and hands back the
 * exit code with the two captured text streams. The constructor registers Probe, creates the
 * objects and binds the UI controls to the Player's probe, so the effect of a command can be read
 * from that probe's fields after run(). Runs on one ConsoleScene share its host, so what one
 * script leaves behind, such as a held key, is still there for the next. A test that needs a
 * vehicle calls addCar() before its script.
 */
#pragma once
// A small scene for console tests, built in code, with a probe component that has fields of several
// kinds and methods by name, and UI controls bound to it:
//
//   Level                        Barn (10, 0, 0)     Gate (0, 0, 20)      Ui
//     Hidden (off)  [Probe]                            Post (0, 0, 21)       Go      [Button: Bump; down Add 10; up Add 100]
//     Player (1, 2, 3) [Probe]                         Post (0, 0, 22)       Locked  [Button, not interactable: Bump]
//                                                                            Sound   [Toggle: SetLabel]
//                                                                            Volume  [Slider 0..10: Add]
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/console/automation_console.h"
#include "platform/core/color.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/object/handle.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/registry/registry.h"
#include "platform/store/settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "platform/vehicles/vehicle_controller.h"
#include "support/scene_harness.h"

namespace console_test {

class Probe : public engine::Component {
public:
    int count = 0;
    float speed = 0.0f;
    bool flag = false;
    std::string label;
    glm::vec3 offset{0.0f};
    engine::Color tint{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Ref<engine::SceneObject> target;
    // The constructor leaves this one unset, so scripts have an empty reference to read beside
    // target, which points at Barn.
    engine::Ref<engine::SceneObject> nothing;
    // Refers to a component, not an object; the constructor points it at the probe on the
    // switched-off Hidden.
    engine::Ref<Probe> buddy;
    std::vector<engine::Ref<engine::SceneObject>> points;
    std::vector<engine::Ref<engine::Transform>> posts;
    int ticks = 0;
    float mouseX = 0.0f;
    // Counts updates in which space reads as down, not presses: a key held over three updates adds
    // 3.
    int spaceFrames = 0;

    void Update() override {
        ++ticks;
        // Overwritten on each update, so it holds the latest axis reading and not a sum.
        mouseX = services().input->getAxis("Mouse X");
        if (services().input->getKey("space")) ++spaceFrames;
    }
    void Bump() { ++count; }
    void Add(int amount) { count += amount; }
    void SetLabel(const std::string& text) { label = text; }
    // Dividing by a float keeps the fraction: 50 gives 0.5, where whole-number division would give
    // 0.
    void SetScalePercent(int percent) { runtime().time().setTimeScale(percent / 100.0f); }
    void Say(const std::string& text) { services().log->info(text); }
    void Save() { services().prefs->setInt("probe", count); }
    void Quit() { runtime().quit(); }
};

// The strings are the names that scripts write, as in "field Probe count". Renaming one here
// breaks those scripts even when the C++ member keeps its name.
inline void registerProbe(engine::Registry& r) {
    r.add<Probe>("Probe")
        .field("count", &Probe::count)
        .field("speed", &Probe::speed)
        .field("flag", &Probe::flag)
        .field("label", &Probe::label)
        .field("offset", &Probe::offset)
        .field("tint", &Probe::tint)
        .field("target", &Probe::target)
        .field("nothing", &Probe::nothing)
        .field("buddy", &Probe::buddy)
        .field("points", &Probe::points)
        .field("posts", &Probe::posts)
        .field("ticks", &Probe::ticks)
        .field("mouseX", &Probe::mouseX)
        .field("spaceFrames", &Probe::spaceFrames)
        .method("Bump", &Probe::Bump)
        .method("Add", &Probe::Add)
        .method("SetLabel", &Probe::SetLabel)
        .method("SetScalePercent", &Probe::SetScalePercent)
        .method("Say", &Probe::Say)
        .method("Save", &Probe::Save)
        .method("Quit", &Probe::Quit);
}

// The tests expect exit code 0 for a script that passed, 1 for a command that failed, with its
// text in out, and 2 for a line that was refused, with its text in errors. The -1 stands until
// run() stores the console's own code.
struct RunResult {
    int exitCode = -1;
    std::string out;
    std::string errors;
};

// One fresh scene per case: every script starts from the same state.
class ConsoleScene {
public:
    // The harness takes registerProbe while it is being built, so the Probe type is registered
    // before the body adds the first one.
    explicit ConsoleScene(std::string dataRoot = FARMSIM_TEST_DATA) : harness(registerProbe, std::move(dataRoot)) {
        auto& scene = harness.scene();
        engine::SceneObject& level = scene.createObject("Level");
        engine::SceneObject& hidden = scene.createObject("Hidden", &level);
        // Switched off before its probe is added, so the component joins an object that is already
        // inactive.
        hidden.setActive(false);
        hiddenProbe = &hidden.addComponent<Probe>();
        engine::SceneObject& player = scene.createObject("Player", &level);
        player.transform().setPosition({1, 2, 3});
        engine::SceneObject& barn = scene.createObject("Barn");
        barn.transform().setPosition({10, 0, 0});
        engine::SceneObject& gate = scene.createObject("Gate");
        gate.transform().setPosition({0, 0, 20});
        engine::SceneObject& post1 = scene.createObject("Post", &gate);
        post1.transform().setPosition({0, 0, 21});
        engine::SceneObject& post2 = scene.createObject("Post", &gate);
        post2.transform().setPosition({0, 0, 22});

        probe = &player.addComponent<Probe>();
        // Starts at 3 and not 0, so a probe with default values can't be mistaken for this one.
        // Tests compare with 3 to show that nothing got through, and with 4 to show one Bump.
        probe->count = 3;
        probe->speed = 1.5f;
        probe->flag = true;
        probe->label = "tractor";
        probe->offset = {1, 2, 3};
        probe->tint = {1, 0.5f, 0, 1};
        probe->target = &barn;
        probe->buddy = hiddenProbe;
        // The middle slot is empty on purpose: index 1 is a null reference between two live ones.
        probe->points = {&barn, nullptr, &gate};
        // Both objects are named Post, so their order in this list tells them apart: index 0 is at
        // z 21, index 1 at z 22.
        probe->posts = {&post1.transform(), &post2.transform()};

        engine::SceneObject& ui = scene.createObject("Ui");
        auto& go = scene.createObject("Go", &ui).addComponent<engine::Button>();
        // The three events add 1, 10 and 100, so the count shows which of them fired. If all three
        // fire once, it goes from 3 to 114.
        go.onClick.entries = {bind(player, "Bump")};
        go.onDown.entries = {bind(player, "Add", engine::MethodArg::ofInt(10))};
        go.onUp.entries = {bind(player, "Add", engine::MethodArg::ofInt(100))};
        auto& locked = scene.createObject("Locked", &ui).addComponent<engine::Button>();
        locked.interactable = false;
        // Still bound, so a click that got past the lock would show up in the count.
        locked.onClick.entries = {bind(player, "Bump")};
        auto& sound = scene.createObject("Sound", &ui).addComponent<engine::Toggle>();
        sound.onValueChanged.entries = {bind(player, "SetLabel")};
        auto& volume = scene.createObject("Volume", &ui).addComponent<engine::Slider>();
        volume.maxValue = 10.0f;
        volume.onValueChanged.entries = {bind(player, "Add")};
    }

    // A car standing on a wide ground, the active player vehicle.
    engine::VehicleController& addCar() {
        auto& ground = harness.scene().createObject("Ground");
        // The box is 1 high and centred at y -0.5, so its top face lies at y 0.
        ground.transform().setPosition({0, -0.5f, 0});
        // Collider sizes are set before the collider joins the world.
        auto floor = std::make_unique<engine::BoxCollider>();
        floor->size = {1000, 1, 1000};
        ground.addComponent(std::move(floor));
        auto& car = harness.scene().createObject("Car");
        car.transform().setPosition({0, 0.6f, 0});
        car.addComponent<engine::Rigidbody>();
        auto chassis = std::make_unique<engine::BoxCollider>();
        // With the car at y 0.6 the chassis centre is at 1.1 and its box spans y 0.7 to 1.5, clear
        // of the ground at the start.
        chassis->center = {0, 0.5f, 0};
        chassis->size = {1.8f, 0.8f, 4.0f};
        car.addComponent(std::move(chassis));
        return car.addComponent<engine::VehicleController>();
    }

    // Static, so a test can bind controls it adds itself. Without arg the entry carries no fixed
    // argument, as for the toggle and the slider.
    static engine::BindingEntry bind(engine::SceneObject& target, std::string method, std::optional<engine::MethodArg> arg = std::nullopt) {
        engine::BindingEntry e;
        e.target = &target;
        e.method = std::move(method);
        e.arg = std::move(arg);
        return e;
    }

    // Each call makes a new console over the same host. The streams are declared before the
    // console because it writes to them, and their text is copied out once the script has ended.
    RunResult run(const std::string& script) {
        std::ostringstream out;
        std::ostringstream errors;
        engine::AutomationConsole console(harness.host(), out, errors);
        std::istringstream in(script);
        RunResult r;
        r.exitCode = console.run(in);
        r.out = out.str();
        r.errors = errors.str();
        return r;
    }

    testing_support::SceneHarness harness;
    // Both pointers are borrowed: the components belong to objects in the harness's scene.
    Probe* probe = nullptr;
    Probe* hiddenProbe = nullptr;
};

}  // namespace console_test
