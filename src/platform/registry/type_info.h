#pragma once
// The registry of component types as the runtime reads it: type info, lookup by name or type, and
// calls by name. It names no JSON type beyond a declaration, so it is cheap to include; registering
// types (TypeBuilder, the field codecs) is in registry.h, which only registration files and the
// loader include.
#include <cstddef>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Component;
class FieldContext;
class Log;
class SceneObject;

// Maps objects and components inside a copied tree to their copies; anything else maps to itself.
struct RefRemap {
    std::function<SceneObject*(SceneObject*)> object;
    std::function<Component*(Component*)> component;
};

enum class ArgKind { None, Int, String };

struct MethodArg {
    ArgKind kind = ArgKind::None;
    int intValue = 0;
    std::string stringValue;
    static MethodArg none() { return {}; }
    static MethodArg ofInt(int v) { return {ArgKind::Int, v, {}}; }
    static MethodArg ofString(std::string v) { return {ArgKind::String, 0, std::move(v)}; }
};

// A plain function with a member pointer bound to it: what the registry keeps for every field and
// method. Registration files build thousands of these, and a std::function per field accessor made
// them slow to compile; this costs one small function per accessor and nothing else.
template <class Signature>
class BoundCall;

template <class R, class... Args>
class BoundCall<R(Args...)> {
public:
    using Fn = R (*)(const void* bound, Args...);

    BoundCall() = default;
    template <class Bound>
    BoundCall(Fn fn, const Bound& bound) : mFn(fn) {
        static_assert(std::is_trivially_copyable_v<Bound> && sizeof(Bound) <= sizeof(mBound),
                      "a bound call keeps a member pointer or a value as small");
        std::memcpy(mBound, &bound, sizeof(Bound));
    }

    R operator()(Args... args) const { return mFn(mBound, std::forward<Args>(args)...); }
    explicit operator bool() const { return mFn != nullptr; }

    // The bound value as the function's own type; used by the functions that a builder binds.
    template <class Bound>
    static Bound unbind(const void* bound) {
        Bound value;
        std::memcpy(&value, bound, sizeof(Bound));
        return value;
    }

private:
    Fn mFn = nullptr;
    alignas(std::max_align_t) unsigned char mBound[2 * sizeof(void*)] = {};
};

struct FieldInfo {
    std::string name;
    std::string typeName;  // for messages: "float", "list of object", ...
    BoundCall<void(Component&, const nlohmann::json&, FieldContext&)> read;
    BoundCall<nlohmann::json(const Component&)> write;
    BoundCall<void(Component&, const Component&)> copy;
    BoundCall<void(Component&, const RefRemap&)> remap;
};

struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    BoundCall<void(Component&, const MethodArg&)> call;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    const TypeInfo* base = nullptr;
    std::function<std::unique_ptr<Component>()> create;
    std::function<bool(const Component&)> isInstance;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    const FieldInfo* findField(const std::string& fieldName) const;     // searches base types too
    const MethodInfo* findMethod(const std::string& methodName) const;  // searches base types too
    bool isA(const TypeInfo& other) const;
    // This type or one of its bases is registered under `typeName`.
    bool isNamedOrDerivesFrom(const std::string& typeName) const;
};

template <class T>
class TypeBuilder;

class Registry {
public:
    // Registers a type; defined in registry.h, which registration files include. A name or a type
    // registered twice is refused (the first registration stays) with a message.
    template <class T>
    TypeBuilder<T> add(const std::string& name);

    const TypeInfo* find(const std::string& name) const;
    const TypeInfo* find(std::type_index type) const;
    template <class T>
    const TypeInfo* find() const {
        return find(std::type_index(typeid(T)));
    }
    std::vector<const TypeInfo*> types() const;

    // Creates a component of the named type with its fields at their defaults; null if unknown.
    std::unique_ptr<Component> create(const std::string& name) const;

private:
    template <class T>
    friend class TypeBuilder;
    // Stores a new type; false (and a check message) if its name or type is taken.
    bool insert(std::unique_ptr<TypeInfo> info);
    // Where a refused registration writes, so that its chained calls change nothing.
    TypeInfo& discard();
    std::map<std::string, std::unique_ptr<TypeInfo>> mByName;
    std::map<std::type_index, const TypeInfo*> mByType;
    std::vector<std::unique_ptr<TypeInfo>> mRefused;
};

// The first component of `object` that is of `type` (or a type derived from it) and not destroyed.
Component* componentOfType(const SceneObject& object, const TypeInfo& type);

// Calls a method by name as a button, a delayed call or the console does. A missing method or an
// argument of the wrong kind is logged and nothing happens. Returns whether the call was made.
bool callMethod(Component& target, const std::string& method, const MethodArg& arg, Log& log);

}  // namespace engine
