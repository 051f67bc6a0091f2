/*
 * Connects UI events to component methods named in data. Reading fills the entries from JSON and
 * asks the context to resolve each target path; the callback then stores the object and checks
 * that the component and method exist. invoke looks the component up again on each call, picks the
 * argument and calls the method through the type information. Loading and invoking share
 * findBindingTarget, so both choose the same component for the same object state.
 */
#include "ui_binding.h"

#include "ui_codecs.h"

#include "platform/core/log.h"
#include "platform/object/component.h"
#include "platform/object/scene_object.h"

namespace engine {

namespace {

// Gives "Type.method", or the bare method name when the entry names no type.
std::string describeEntry(const BindingEntry& e) { return (e.type.empty() ? std::string() : e.type + ".") + e.method; }

}  // namespace

// Without a type, the first component that has the method wins; with one, the first component of
// that type or derived from it wins, and the method is left for the caller to check. Component
// order therefore matters when several match. The returned pointer is borrowed from the object.
Component* findBindingTarget(const SceneObject& object, const std::string& type, const std::string& method) {
    for (const auto& c : object.components()) {
        if (c->isDestroyed() || !c->typeInfo()) continue;
        if (type.empty() ? c->typeInfo()->findMethod(method) != nullptr : c->typeInfo()->isNamedOrDerivesFrom(type)) {
            return c.get();
        }
    }
    return nullptr;
}

void UiBinding::invoke(Log& log, const std::optional<EventValue>& eventValue) const {
    // A call may change this binding (or destroy its owner at the end of the frame): walk a copy.
    const std::vector<BindingEntry> snapshot = entries;
    // A broken entry is logged and skipped, so the entries after it still run.
    for (const BindingEntry& e : snapshot) {
        SceneObject* object = e.target.get();
        if (!object) {
            log.error("UI binding " + describeEntry(e) + ": its target object is gone");
            continue;
        }
        // Looked up anew for each entry, because an earlier call may have destroyed the component
        // or its object.
        Component* target = findBindingTarget(*object, e.type, e.method);
        if (!target) {
            log.error("UI binding " + describeEntry(e) + ": no such component on '" + object->path() + "'");
            continue;
        }
        // An argument fixed in the entry takes precedence over the value the event carries.
        if (e.arg) {
            callMethod(*target, e.method, *e.arg, log);
            continue;
        }
        // The event value is passed in the form the method takes: a slider moved to 2.6 gives 3 to
        // an integer method and "2.6" to a string method. An event without a value gives 0 or an
        // empty string, and other methods get a default MethodArg.
        const MethodInfo* info = target->typeInfo()->findMethod(e.method);
        MethodArg arg;
        if (info && info->arg == ArgKind::Int) {
            arg = MethodArg::ofInt(eventValue ? eventValue->number : 0);
        } else if (info && info->arg == ArgKind::String) {
            arg = MethodArg::ofString(eventValue ? eventValue->text : std::string());
        }
        callMethod(*target, e.method, arg, log);
    }
}

namespace {

std::string requireString(const nlohmann::json& entry, const char* key) {
    const auto it = entry.find(key);
    if (it == entry.end()) throw FieldError(std::string("binding entry needs \"") + key + "\"");
    if (!it->is_string()) throw FieldError(std::string("binding \"") + key + "\": expected a string, got " + it->dump());
    return it->get<std::string>();
}

// Checks the entry against the resolved object, so a misspelt method fails at load, not at the tap.
std::optional<std::string> checkTarget(const SceneObject& object, const BindingEntry& e) {
    // Uses the same lookup as invoke. With no type given, a null result means that no component
    // has the method; with a type, it means the component itself is absent, hence the two
    // messages.
    const Component* target = findBindingTarget(object, e.type, e.method);
    if (!target) {
        return e.type.empty() ? "no component of '" + object.path() + "' has a method '" + e.method + "'"
                              : "object '" + object.path() + "' has no " + e.type;
    }
    const MethodInfo* info = target->typeInfo()->findMethod(e.method);
    const std::string typeName = target->typeInfo()->name;
    if (!info) return typeName + " has no method '" + e.method + "'";
    // A fixed argument is rejected only for a method that takes none; its kind is not compared
    // with the method's here.
    if (e.arg && info->arg == ArgKind::None) return typeName + "." + e.method + " takes no argument";
    return std::nullopt;
}

}  // namespace

void FieldCodec<UiBinding>::read(const nlohmann::json& v, UiBinding& out, FieldContext& ctx) {
    // Old entries go first, so reading null leaves an empty binding rather than the previous one.
    out.entries.clear();
    if (v.is_null()) return;
    if (!v.is_array() && !v.is_object()) throwFieldType("binding (a list of {target, method})", v);
    // A single object is accepted as a list of one.
    const nlohmann::json list = v.is_object() ? nlohmann::json::array({v}) : v;
    // Sized first: the path resolutions below keep the index of their entry until every object exists.
    out.entries.resize(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& entry = list[i];
        const std::string where = "binding entry " + std::to_string(i) + ": ";
        try {
            if (!entry.is_object()) throwFieldType("binding entry {target, method}", entry);
            for (const auto& [key, value] : entry.items()) {
                // Unknown keys are errors, so a misspelt optional key such as "arg" is reported
                // instead of silently dropped.
                if (key != "target" && key != "type" && key != "method" && key != "arg") {
                    throw FieldError("unknown key \"" + key + "\"");
                }
            }
            BindingEntry& e = out.entries[i];
            e.method = requireString(entry, "method");
            if (entry.contains("type")) e.type = requireString(entry, "type");
            if (const auto arg = entry.find("arg"); arg != entry.end()) {
                if (arg->is_number_integer()) {
                    int value = 0;
                    // Goes through the int codec, so an integer here is read by the same rules as
                    // an int field.
                    FieldCodec<int>::read(*arg, value, ctx);
                    e.arg = MethodArg::ofInt(value);
                } else if (arg->is_boolean()) {
                    // A boolean becomes 1 or 0, the same numbers a toggle passes to an integer
                    // method.
                    e.arg = MethodArg::ofInt(arg->get<bool>() ? 1 : 0);
                } else if (arg->is_string()) {
                    e.arg = MethodArg::ofString(arg->get<std::string>());
                } else {
                    throw FieldError("\"arg\": expected an integer or a string, got " + arg->dump());
                }
            }
            const std::string path = requireString(entry, "target");
            // The entry's type, method and argument are filled in before this call because
            // checkTarget needs them, even if the callback runs at once. The callback holds a
            // reference to `out`, so the binding must stay at its address until the callback has
            // run. It reports problems as returned text and adds the entry number itself, since
            // the catch below covers only what is thrown during the loop.
            ctx.resolveObject(path, [&out, i](SceneObject* object) -> std::optional<std::string> {
                BindingEntry& resolved = out.entries[i];
                resolved.target = object;
                if (!object) return "binding entry " + std::to_string(i) + ": no target object";
                if (auto problem = checkTarget(*object, resolved)) {
                    return "binding entry " + std::to_string(i) + ": " + *problem;
                }
                return std::nullopt;
            });
        } catch (const FieldError& e) {
            // Adds the entry's index to the message, so an error in a long list can be located.
            throw FieldError(where + e.what());
        }
    }
}

// Produces a list even when a single object was read. An empty type and an absent argument are
// left out, which keeps "no argument" distinct from 0 or an empty string; a boolean argument comes
// back as 1 or 0.
nlohmann::json FieldCodec<UiBinding>::write(const UiBinding& v) {
    nlohmann::json list = nlohmann::json::array();
    for (const BindingEntry& e : v.entries) {
        nlohmann::json entry;
        // An unset or dead target is written as null, as there is no object to ask for a path.
        entry["target"] = e.target ? nlohmann::json(e.target->path()) : nlohmann::json(nullptr);
        if (!e.type.empty()) entry["type"] = e.type;
        entry["method"] = e.method;
        if (e.arg) {
            entry["arg"] = e.arg->kind == ArgKind::String ? nlohmann::json(e.arg->stringValue) : nlohmann::json(e.arg->intValue);
        }
        list.push_back(std::move(entry));
    }
    return list;
}

}  // namespace engine
