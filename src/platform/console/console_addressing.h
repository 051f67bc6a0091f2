#pragma once
// How console lines name objects and components.
//
//   PATH    "Name": the first object with that name in the loaded scenes (depth first, active or not);
//           "A/B/C": a path of names from a root object;
//           "TARGET.FIELD": the object a component's reference field holds ("GameLogic.PauseCanvas"),
//           "TARGET.FIELD.N": entry N of a list of references ("LookAtGuide.AllPoints.3").
//   TARGET  "Type": the component of that type on an active object (the first, depth first), or on any
//           object when no active one has it; "PATH:Type": that component on that object.
//
// Lookups that find nothing throw ScriptError with the reason. A lookup takes time linear in the
// length of the line (and in the size of the scenes), however many dots and colons it holds.
#include <optional>
#include <string>
#include <string_view>

#include "console_error.h"
#include "platform/object/scene_object.h"

namespace engine {

class Component;
class Runtime;
class SceneObject;
struct FieldInfo;
struct TypeInfo;

class ConsoleAddressing {
public:
    explicit ConsoleAddressing(Runtime& runtime) : mRuntime(runtime) {}

    SceneObject& object(const std::string& path) const;
    Component& component(const std::string& target) const;
    // The component of type T on the object at `path`; `typeLabel` names it in the message.
    template <class T>
    T& objectComponent(const std::string& path, const std::string& typeLabel) const {
        SceneObject& o = object(path);
        T* found = o.getComponent<T>();
        if (!found) throw ScriptError("'" + path + "' has no " + typeLabel);
        return *found;
    }

    // The registered field of a component, or ScriptError naming the component's type.
    static const FieldInfo& field(const Component& component, const std::string& name);
    static std::string typeName(const Component& component);
    // Whether a field holds object references (an object, transform or component, or a list of them).
    static bool isReferenceField(const FieldInfo& field);

private:
    class Resolution;

    Component* findComponentOfType(const TypeInfo& type) const;
    SceneObject* followField(Component& holder, std::string_view fieldName, std::optional<std::string_view> entry, std::string* why) const;

    Runtime& mRuntime;
};

}  // namespace engine
