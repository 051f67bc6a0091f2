#include "console_addressing.h"

#include <vector>

#include "console_values.h"
#include "platform/object/component.h"
#include "platform/registry/type_info.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene.h"

namespace engine {

SceneObject& ConsoleAddressing::object(const std::string& path) const {
    std::string why;
    Memo memo;
    if (SceneObject* o = findObject(path, why, memo)) return *o;
    throw ScriptError(why);
}

Component& ConsoleAddressing::component(const std::string& target) const {
    std::string why;
    Memo memo;
    if (Component* c = findComponent(target, why, memo)) return *c;
    throw ScriptError(why);
}

std::string ConsoleAddressing::typeName(const Component& component) {
    return component.typeInfo() ? component.typeInfo()->name : std::string("component");
}

const FieldInfo& ConsoleAddressing::field(const Component& component, const std::string& name) {
    const FieldInfo* info = component.typeInfo() ? component.typeInfo()->findField(name) : nullptr;
    if (!info) throw ScriptError(typeName(component) + " has no field '" + name + "'");
    return *info;
}

bool ConsoleAddressing::isReferenceField(const FieldInfo& field) {
    std::string type = field.typeName;
    while (type.rfind("list of ", 0) == 0) type = type.substr(8);
    return type == "object" || type == "transform" || type.rfind("component ", 0) == 0;
}

SceneObject* ConsoleAddressing::findObject(const std::string& path, std::string& why, Memo& memo) const {
    if (const auto seen = memo.find(path); seen != memo.end()) {
        why = seen->second.why;
        return seen->second.object;
    }
    if (SceneObject* o = mRuntime.find(path)) {
        memo[path] = {o, ""};
        return o;
    }
    why = "no object '" + path + "'";
    // TARGET.FIELD[.N]: try each dot as the end of the target, so object names may hold dots too.
    for (std::size_t dot = path.find('.'); dot != std::string::npos; dot = path.find('.', dot + 1)) {
        const std::string target = path.substr(0, dot);
        const std::string rest = path.substr(dot + 1);
        if (target.empty() || rest.empty()) continue;
        std::string ignored;
        Component* holder = findComponent(target, ignored, memo);
        if (!holder) continue;
        const std::size_t entryDot = rest.find('.');
        std::optional<std::string> entry;
        if (entryDot != std::string::npos) entry = rest.substr(entryDot + 1);
        std::string fieldWhy;
        if (SceneObject* o = followField(*holder, rest.substr(0, entryDot), entry, fieldWhy)) {
            memo[path] = {o, ""};
            return o;
        }
        why = fieldWhy;
    }
    memo[path] = {nullptr, why};
    return nullptr;
}

Component* ConsoleAddressing::findComponentOfType(const TypeInfo& type) const {
    Component* inScene = mRuntime.activeScene().findComponent(type);
    Component* kept = mRuntime.persistentScene().findComponent(type);
    for (Component* c : {inScene, kept}) {
        if (c && c->gameObject().activeInHierarchy()) return c;
    }
    return inScene ? inScene : kept;
}

Component* ConsoleAddressing::findComponent(const std::string& target, std::string& why, Memo& memo) const {
    const std::size_t colon = target.rfind(':');
    const std::string typeText = colon == std::string::npos ? target : target.substr(colon + 1);
    const TypeInfo* type = mRuntime.registry().find(typeText);
    if (!type) {
        why = "unknown component type '" + typeText + "'";
        return nullptr;
    }
    if (colon == std::string::npos) {
        Component* found = findComponentOfType(*type);
        if (!found) why = "no " + typeText + " in the loaded scenes";
        return found;
    }
    const std::string path = target.substr(0, colon);
    SceneObject* o = findObject(path, why, memo);
    if (!o) return nullptr;
    Component* found = componentOfType(*o, *type);
    if (!found) why = "'" + path + "' has no " + typeText;
    return found;
}

SceneObject* ConsoleAddressing::followField(Component& holder, const std::string& fieldName, const std::optional<std::string>& entry,
                                            std::string& why) const {
    const std::string label = typeName(holder) + "." + fieldName;
    const FieldInfo* info = holder.typeInfo() ? holder.typeInfo()->findField(fieldName) : nullptr;
    if (!info) {
        why = typeName(holder) + " has no field '" + fieldName + "'";
        return nullptr;
    }
    if (!isReferenceField(*info)) {
        why = label + " (" + info->typeName + ") is not a reference";
        return nullptr;
    }
    // The written value gives the layout (which entries are empty); an identity re-pointing pass
    // hands over the referenced objects themselves, in the same order, so objects that share a path
    // (copies under one parent) stay apart.
    const nlohmann::json written = info->write(holder);
    std::vector<SceneObject*> targets;
    RefRemap collect;
    collect.object = [&targets](SceneObject* o) {
        targets.push_back(o);
        return o;
    };
    collect.component = [&targets](Component* c) {
        targets.push_back(&c->gameObject());
        return c;
    };
    if (info->remap) info->remap(holder, collect);

    if (!written.is_array()) {
        if (entry) {
            why = label + " is not a list";
            return nullptr;
        }
        if (written.is_null() || targets.empty()) {
            why = label + " is empty";
            return nullptr;
        }
        return targets.front();
    }
    if (!entry) {
        why = label + " is a list; name an entry (" + label + ".0)";
        return nullptr;
    }
    const auto index = parseInteger(*entry);
    if (!index || *index < 0 || static_cast<std::size_t>(*index) >= written.size()) {
        why = "'" + *entry + "' is not an entry of " + label + " (it has " + std::to_string(written.size()) + ")";
        return nullptr;
    }
    if (!written[*index].is_string()) {
        why = label + "." + *entry + " is empty";
        return nullptr;
    }
    std::size_t filled = 0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(*index); ++i) {
        if (written[i].is_string()) ++filled;
    }
    if (filled >= targets.size()) {
        why = label + "." + *entry + " is empty";
        return nullptr;
    }
    return targets[filled];
}

}  // namespace engine
