/*
 * Answers questions about registered component types by walking each type's chain of `base`
 * pointers, and acts on the answers. `insert` files an accepted type under its name and its C++
 * type, `create` stamps new components with their TypeInfo, and `callMethod` later reads that
 * stamp to find a method.
 */
#include "type_info.h"

#include <optional>

#include "platform/core/check.h"

#include "platform/core/log.h"
#include "platform/object/component.h"
#include "platform/object/scene_object.h"

namespace engine {

// The walk starts at the type itself, so a field registered on a derived type hides a base's field
// of the same name.
const FieldInfo* TypeInfo::findField(const std::string& fieldName) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        for (const FieldInfo& f : t->fields) {
            if (f.name == fieldName) return &f;
        }
    }
    return nullptr;
}

// The argument kind plays no part in the match: a derived method hides a base's of the same name
// even if the two take different arguments.
const MethodInfo* TypeInfo::findMethod(const std::string& methodName) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        for (const MethodInfo& m : t->methods) {
            if (m.name == methodName) return &m;
        }
    }
    return nullptr;
}

bool TypeInfo::isNamedOrDerivesFrom(const std::string& typeName) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        if (t->name == typeName) return true;
    }
    return false;
}

// Compares addresses, which works because `insert` accepts a single TypeInfo per C++ type. Only
// bases declared through the builder's `base()` are on this chain.
bool TypeInfo::isA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        if (t == &other) return true;
    }
    return false;
}

// Both checks come before either map is written, so a refused type leaves the lookups as they
// were.
bool Registry::insert(std::unique_ptr<TypeInfo> info) {
    ENGINE_CHECK(!mByName.count(info->name), "component type \"" + info->name + "\" is registered twice; the second is ignored", false);
    ENGINE_CHECK(!mByType.count(info->type),
                 "component type \"" + info->name + "\" is already registered as \"" + mByType.at(info->type)->name +
                     "\"; the second name is ignored",
                 false);
    // The raw pointer must be taken before the next line gives up ownership; afterwards `info` is
    // null.
    mByType[info->type] = info.get();
    mByName[info->name] = std::move(info);
    return true;
}

// A blank TypeInfo in neither map: the rest of a refused registration's builder chain writes here,
// and lookups do not see it.
TypeInfo& Registry::discard() {
    mRefused.push_back(std::make_unique<TypeInfo>());
    return *mRefused.back();
}

const TypeInfo* Registry::find(const std::string& name) const {
    const auto it = mByName.find(name);
    return it == mByName.end() ? nullptr : it->second.get();
}

const TypeInfo* Registry::find(std::type_index type) const {
    const auto it = mByType.find(type);
    return it == mByType.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> Registry::types() const {
    std::vector<const TypeInfo*> out;
    for (const auto& [name, info] : mByName) out.push_back(info.get());
    return out;
}

// Null for an unknown name and also for a type registered without a factory.
std::unique_ptr<Component> Registry::create(const std::string& name) const {
    const TypeInfo* info = find(name);
    if (!info || !info->create) return nullptr;
    auto component = info->create();
    component->setType(info);
    return component;
}

namespace {
// "12" gives 12; "12a" stops after two of three characters and gives nothing. Empty or
// out-of-range text makes `stoi` throw, which also ends as nothing.
std::optional<int> parseWholeInt(const std::string& text) {
    try {
        std::size_t used = 0;
        const int value = std::stoi(text, &used);
        if (used == text.size()) return value;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}
}  // namespace

Component* componentOfType(const SceneObject& object, const TypeInfo& type) {
    for (const auto& c : object.components()) {
        if (!c->isDestroyed() && type.isInstance(*c)) return c.get();
    }
    return nullptr;
}

bool callMethod(Component& target, const std::string& method, const MethodArg& arg, Log& log) {
    const TypeInfo* type = target.typeInfo();
    const MethodInfo* info = type ? type->findMethod(method) : nullptr;
    const std::string where = (type ? type->name : std::string("component")) + "." + method;
    if (!info) {
        log.error("no method " + where + " on '" + target.gameObject().path() + "'");
        return false;
    }
    if (info->arg == arg.kind) {
        info->call(target, arg);
        return true;
    }
    // The console and scene bindings may give an integer as text, or a number to a text method.
    if (info->arg == ArgKind::Int && arg.kind == ArgKind::String) {
        // Text that is no whole number falls through to the error at the end.
        if (const auto value = parseWholeInt(arg.stringValue)) {
            info->call(target, MethodArg::ofInt(*value));
            return true;
        }
    }
    if (info->arg == ArgKind::String && arg.kind == ArgKind::Int) {
        info->call(target, MethodArg::ofString(std::to_string(arg.intValue)));
        return true;
    }
    // Indexed by the value of ArgKind, so the order must match the enum's.
    static const char* const kKinds[] = {"no argument", "an integer", "a string"};
    log.error(where + " takes " + kKinds[static_cast<int>(info->arg)] + ", not " + kKinds[static_cast<int>(arg.kind)]);
    return false;
}

}  // namespace engine
