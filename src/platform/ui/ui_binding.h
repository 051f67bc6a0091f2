#pragma once
// A UI event's persistent binding: the component methods a button, toggle or slider calls by name.
//
// Scene files write it like any field, as a list of entries (a single entry object is accepted too):
//
//   "onClick": [{"target": "Canvas/Pause", "type": "GameLogic", "method": "Resume", "arg": 1}]
//
// `type` is optional: without it the first component of the target that has the method is called.
// `arg` is optional (an integer or a text); without it a method that takes an argument receives the
// event's own value (see EventValue), or 0 / "" for a plain click.
// Calls go through engine::callMethod, so they reach the same methods as delayed calls and the console.
#include <optional>
#include <string>
#include <vector>

#include "platform/object/handle.h"
#include "platform/registry/type_info.h"

namespace engine {

class Component;
class Log;
class SceneObject;

struct BindingEntry {
    Ref<SceneObject> target;
    std::string type;
    std::string method;
    std::optional<MethodArg> arg;
};

// What a change event hands to bound methods that take an argument and have no fixed one: a toggle
// gives 1 / "true" or 0 / "false", a slider its value rounded and as text.
struct EventValue {
    int number = 0;
    std::string text;
};

struct UiBinding {
    std::vector<BindingEntry> entries;

    bool empty() const { return entries.empty(); }
    // Calls every entry in order. A gone target or a missing method is logged and skipped.
    void invoke(Log& log, const std::optional<EventValue>& eventValue = std::nullopt) const;
};

// The component of `object` a binding entry reaches: of `type` (or a type derived from it), or the
// first one having `method` when no type is named.
Component* findBindingTarget(const SceneObject& object, const std::string& type, const std::string& method);

}  // namespace engine
