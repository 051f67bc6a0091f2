#pragma once
// One registry of every component type: its factory, its editor-set fields and its by-name methods.
//
// Scene files set fields by name, and buttons, delayed calls and the automation console call
// methods by name, all through this table. Each game folder fills it from one registration file:
//
//   registry.add<GameLogic>("GameLogic")
//       .field("MultiplyForPercentage", &GameLogic::MultiplyForPercentage)
//       .method("Resume", &GameLogic::Resume);
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "field_codec.h"
#include "platform/time/sequence.h"

namespace engine {

class Component;
class Log;

enum class ArgKind { None, Int, String };

struct MethodArg {
    ArgKind kind = ArgKind::None;
    int intValue = 0;
    std::string stringValue;
    static MethodArg none() { return {}; }
    static MethodArg ofInt(int v) { return {ArgKind::Int, v, {}}; }
    static MethodArg ofString(std::string v) { return {ArgKind::String, 0, std::move(v)}; }
};

struct FieldInfo {
    std::string name;
    std::string typeName;  // for messages: "float", "list of object", ...
    std::function<void(Component&, const nlohmann::json&, FieldContext&)> read;
    std::function<nlohmann::json(const Component&)> write;
    std::function<void(Component&, const Component&)> copy;
    std::function<void(Component&, const RefRemap&)> remap;
};

struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const MethodArg&)> call;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    const TypeInfo* base = nullptr;
    std::function<std::unique_ptr<Component>()> create;
    std::function<bool(const Component&)> isInstance;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    const FieldInfo* findField(const std::string& fieldName) const;    // searches base types too
    const MethodInfo* findMethod(const std::string& methodName) const;  // searches base types too
    bool isA(const TypeInfo& other) const;
};

class Registry;

template <class T>
class TypeBuilder {
public:
    TypeBuilder(Registry& registry, TypeInfo& info) : mRegistry(registry), mInfo(info) {}

    template <class Base>
    TypeBuilder& base();

    template <class Field>
    TypeBuilder& field(const std::string& name, Field T::*member) {
        FieldInfo f;
        f.name = name;
        f.typeName = FieldCodec<Field>::typeName();
        f.read = [member](Component& c, const nlohmann::json& value, FieldContext& ctx) {
            FieldCodec<Field>::read(value, static_cast<T&>(c).*member, ctx);
        };
        f.write = [member](const Component& c) { return FieldCodec<Field>::write(static_cast<const T&>(c).*member); };
        f.copy = [member](Component& dst, const Component& src) {
            static_cast<T&>(dst).*member = static_cast<const T&>(src).*member;
        };
        f.remap = [member](Component& c, const RefRemap& remap) {
            FieldCodec<Field>::remap(static_cast<T&>(c).*member, remap);
        };
        mInfo.fields.push_back(std::move(f));
        return *this;
    }

    TypeBuilder& method(const std::string& name, void (T::*fn)()) {
        mInfo.methods.push_back({name, ArgKind::None, [fn](Component& c, const MethodArg&) { (static_cast<T&>(c).*fn)(); }});
        return *this;
    }
    TypeBuilder& method(const std::string& name, void (T::*fn)(int)) {
        mInfo.methods.push_back(
            {name, ArgKind::Int, [fn](Component& c, const MethodArg& a) { (static_cast<T&>(c).*fn)(a.intValue); }});
        return *this;
    }
    TypeBuilder& method(const std::string& name, void (T::*fn)(const std::string&)) {
        mInfo.methods.push_back({name, ArgKind::String,
                                 [fn](Component& c, const MethodArg& a) { (static_cast<T&>(c).*fn)(a.stringValue); }});
        return *this;
    }
    TypeBuilder& method(const std::string& name, void (T::*fn)(std::string)) {
        mInfo.methods.push_back({name, ArgKind::String,
                                 [fn](Component& c, const MethodArg& a) { (static_cast<T&>(c).*fn)(a.stringValue); }});
        return *this;
    }
    // A timed sequence started by name (from a button or a delayed call), like the game's routines.
    TypeBuilder& sequence(const std::string& name, Sequence (T::*fn)()) {
        mInfo.methods.push_back({name, ArgKind::None, [fn](Component& c, const MethodArg&) {
                                     auto& self = static_cast<T&>(c);
                                     self.startSequence((self.*fn)());
                                 }});
        return *this;
    }

private:
    Registry& mRegistry;
    TypeInfo& mInfo;
};

class Registry {
public:
    template <class T>
    TypeBuilder<T> add(const std::string& name) {
        auto info = std::make_unique<TypeInfo>();
        info->name = name;
        info->type = typeid(T);
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            info->create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        }
        info->isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        TypeInfo& ref = *info;
        insert(std::move(info));
        return TypeBuilder<T>(*this, ref);
    }

    const TypeInfo* find(const std::string& name) const;
    const TypeInfo* find(std::type_index type) const;
    template <class T>
    const TypeInfo* find() const { return find(std::type_index(typeid(T))); }
    std::vector<const TypeInfo*> types() const;

    // Creates a component of the named type with its fields at their defaults; null if unknown.
    std::unique_ptr<Component> create(const std::string& name) const;

private:
    void insert(std::unique_ptr<TypeInfo> info);
    std::map<std::string, std::unique_ptr<TypeInfo>> mByName;
    std::map<std::type_index, const TypeInfo*> mByType;
};

template <class T>
template <class Base>
TypeBuilder<T>& TypeBuilder<T>::base() {
    mInfo.base = mRegistry.template find<Base>();
    return *this;
}

// Calls a method by name as a button, a delayed call or the console does. A missing method or an
// argument of the wrong kind is logged and nothing happens. Returns whether the call was made.
bool callMethod(Component& target, const std::string& method, const MethodArg& arg, Log& log);

} // namespace engine
