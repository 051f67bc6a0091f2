// `print pressable`: the controls a finger could press now, so that a random soak presses only what
// a player could. It prints "pressable N", then one line a control, "button PATH", "toggle PATH" or
// "slider PATH", in scene order. A control is listed when the console's click, toggle or slider
// would take it: active, enabled and interactable, what a finger at its centre meets first (no
// panel, no banner over it, no full-screen ad or consent form up), and named by a path that leads
// back to it.
#include <string>
#include <vector>

#include "command_handlers.h"
#include "console_error.h"
#include "console_session.h"
#include "platform/object/scene_object.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene.h"
#include "platform/touch/touch_screen.h"
#include "platform/ui/button.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"

namespace engine::console_commands {

namespace {

const char* kindOf(const Selectable& control) {
    if (dynamic_cast<const Button*>(&control)) return "button";
    if (dynamic_cast<const Toggle*>(&control)) return "toggle";
    if (dynamic_cast<const Slider*>(&control)) return "slider";
    return nullptr;
}

}  // namespace

void printPressable(ConsoleSession& s, const CommandInput&) {
    TouchScreen& touch = s.touch("print pressable");
    std::vector<std::string> lines;
    // A full-screen ad or the consent form takes every finger until it goes.
    if (!touch.adLayerTakesInput()) {
        for (const Scene* scene : {&s.runtime().activeScene(), &s.runtime().persistentScene()}) {
            for (Selectable* control : scene->findComponents<Selectable>()) {
                // What the console's presses would take: the same finger through the ad layer and the UI.
                const char* kind = kindOf(*control);
                if (!kind || touch.whyUnreachable(*control)) continue;
                const std::string path = control->gameObject().path();
                if (path.empty() || path.find('"') != std::string::npos) continue;  // no word of a line can name it
                try {
                    if (&s.address().object(path) != &control->gameObject()) continue;  // another object of that path comes first
                } catch (const ScriptError&) {
                    continue;
                }
                lines.push_back(std::string(kind) + " " + path);
            }
        }
    }
    s.print("pressable " + std::to_string(lines.size()));
    for (const std::string& line : lines) s.print(line);
}

}  // namespace engine::console_commands
