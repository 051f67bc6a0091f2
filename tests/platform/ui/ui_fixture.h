/*
 * Gives UI tests a common base. UiTest registers Receiver and puts one on an object named Target;
 * tests bind widgets to it with entry() and act on them through events(). Calls are recorded in
 * order, so comparing one vector checks which methods ran, with what argument and in what
 * sequence.
 */
#pragma once
// A scene with a recording component for UI tests: bound methods note what reached them, and which
// object the event system had selected at that moment.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/object/scene_object.h"
#include "platform/registry/registry.h"
#include "platform/ui/event_system.h"
#include "platform/ui/ui_binding.h"
#include "support/scene_harness.h"

namespace ui_test {

class Receiver : public engine::Component {
public:
    std::vector<std::string> calls;
    void Ping() { note("Ping"); }
    void Take(int value) { note("Take " + std::to_string(value)); }
    void Say(const std::string& text) { note("Say " + text); }

private:
    // With nothing selected the note has no suffix: "Ping" rather than "Ping @Pause".
    void note(const std::string& what) {
        engine::SceneObject* selected = services().ui->selectedObject();
        calls.push_back(what + (selected ? " @" + selected->name() : ""));
    }
};

// Bindings find methods by these strings, so they must match the names used in the tests.
inline void registerReceiver(engine::Registry& r) {
    r.add<Receiver>("Receiver").method("Ping", &Receiver::Ping).method("Take", &Receiver::Take).method("Say", &Receiver::Say);
}

inline engine::BindingEntry entry(engine::SceneObject& target, std::string method, std::optional<engine::MethodArg> arg = std::nullopt) {
    engine::BindingEntry e;
    e.target = &target;
    e.method = std::move(method);
    e.arg = std::move(arg);
    return e;
}

class UiTest : public testing::Test {
protected:
    UiTest() : harness(registerReceiver) {
        target = &harness.scene().createObject("Target");
        receiver = &target->addComponent<Receiver>();
    }
    engine::EventSystem& events() { return *harness.host().services().ui; }

    // Owns the scene that target and receiver point into, so neither may be used after it is gone.
    testing_support::SceneHarness harness;
    engine::SceneObject* target = nullptr;
    Receiver* receiver = nullptr;
};

}  // namespace ui_test
