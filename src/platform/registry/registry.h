/*
 * Turns typed member pointers into the uniform entries of a TypeInfo. `add` creates the entry and
 * returns a builder; each chained call pairs a static function, which knows T and the member's
 * type, with the member pointer it works on. Later the loader or `callMethod` needs only a
 * Component&, and the static function casts it back to T. A base has to be registered before the
 * types that name it.
 */
#pragma once
// Registering component types: their factory, editor-set fields and by-name methods. Each game
// folder fills the registry from one registration file:
//
//   registry.add<GameLogic>("GameLogic")
//       .field("MultiplyForPercentage", &GameLogic::MultiplyForPercentage)
//       .method("Resume", &GameLogic::Resume);
//
// This header brings the field codecs (and so the JSON library) with it; code that only looks types
// up or calls methods by name includes type_info.h.
#include <memory>
#include <string>
#include <type_traits>

#include "field_codec.h"
#include "platform/core/check.h"
#include "platform/object/sequence.h"
#include "type_info.h"

namespace engine {

// Holds references only. The registry owns the TypeInfo through a unique_ptr, so its address stays
// the same while more types are added.
template <class T>
class TypeBuilder {
public:
    TypeBuilder(Registry& registry, TypeInfo& info) : mRegistry(registry), mInfo(info) {}

    template <class Base>
    TypeBuilder& base();

    // Field is deduced from the member pointer and selects the codec at compile time; a type
    // without a codec does not compile. All four accessors are bound to the same member.
    template <class Field>
    TypeBuilder& field(const std::string& name, Field T::*member) {
        using Access = FieldAccess<Field>;
        FieldInfo f;
        f.name = name;
        f.typeName = FieldCodec<Field>::typeName();
        f.read = {&Access::read, member};
        f.write = {&Access::write, member};
        f.copy = {&Access::copy, member};
        f.remap = {&Access::remap, member};
        mInfo.fields.push_back(std::move(f));
        return *this;
    }

    TypeBuilder& method(const std::string& name, void (T::*fn)()) { return addMethod(name, ArgKind::None, &callNone, fn); }
    TypeBuilder& method(const std::string& name, void (T::*fn)(int)) { return addMethod(name, ArgKind::Int, &callInt, fn); }
    TypeBuilder& method(const std::string& name, void (T::*fn)(const std::string&)) {
        return addMethod(name, ArgKind::String, &callString<const std::string&>, fn);
    }
    // A separate overload because a pointer to a by-value function is another type than one taking
    // a const reference; `callString` has to unbind exactly the type that was bound.
    TypeBuilder& method(const std::string& name, void (T::*fn)(std::string)) {
        return addMethod(name, ArgKind::String, &callString<std::string>, fn);
    }
    // A timed sequence started by name (from a button or a delayed call), like the game's routines.
    TypeBuilder& sequence(const std::string& name, Sequence (T::*fn)()) { return addMethod(name, ArgKind::None, &callSequence, fn); }

private:
    using Call = BoundCall<void(Component&, const MethodArg&)>;

    // The accessors of one field, bound to its member pointer.
    template <class Field>
    struct FieldAccess {
        using Member = Field T::*;
        static Member member(const void* bound) { return Call::unbind<Member>(bound); }
        // The cast is unchecked, so the component must really be a T. A component reference's
        // codec keeps the member's address until its path is resolved, so the component has to
        // stay alive and in place until then.
        static void read(const void* bound, Component& c, const nlohmann::json& value, FieldContext& ctx) {
            FieldCodec<Field>::read(value, static_cast<T&>(c).*member(bound), ctx);
        }
        static nlohmann::json write(const void* bound, const Component& c) {
            return FieldCodec<Field>::write(static_cast<const T&>(c).*member(bound));
        }
        // Plain assignment: a copied reference still points at the source's target until `remap`
        // redirects it.
        static void copy(const void* bound, Component& dst, const Component& src) {
            static_cast<T&>(dst).*member(bound) = static_cast<const T&>(src).*member(bound);
        }
        static void remap(const void* bound, Component& c, const RefRemap& remap) {
            FieldCodec<Field>::remap(static_cast<T&>(c).*member(bound), remap);
        }
    };

    template <class Fn>
    TypeBuilder& addMethod(const std::string& name, ArgKind arg, Call::Fn call, Fn fn) {
        mInfo.methods.push_back({name, arg, Call(call, fn)});
        return *this;
    }
    static void callNone(const void* bound, Component& c, const MethodArg&) { (static_cast<T&>(c).*Call::unbind<void (T::*)()>(bound))(); }
    static void callInt(const void* bound, Component& c, const MethodArg& a) {
        (static_cast<T&>(c).*Call::unbind<void (T::*)(int)>(bound))(a.intValue);
    }
    template <class Text>
    static void callString(const void* bound, Component& c, const MethodArg& a) {
        (static_cast<T&>(c).*Call::unbind<void (T::*)(Text)>(bound))(a.stringValue);
    }
    // Calling the member only yields the Sequence; it has to be handed to the component's
    // `startSequence` as well.
    static void callSequence(const void* bound, Component& c, const MethodArg&) {
        auto& self = static_cast<T&>(c);
        self.startSequence((self.*Call::unbind<Sequence (T::*)()>(bound))());
    }

    // With no base found, `base()` still stores the null, so the chain ends at this type and
    // inherited fields and methods are not found by name.
    static void checkBase(const TypeInfo* base, const std::string& name) {
        ENGINE_CHECK(base != nullptr, "component type \"" + name + "\" names a base type that is not registered (yet)");
    }
    Registry& mRegistry;
    TypeInfo& mInfo;
};

template <class T>
TypeBuilder<T> Registry::add(const std::string& name) {
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = typeid(T);
    // An abstract type, or one without a default constructor, gets no factory but can still serve
    // as a base and be looked up.
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        info->create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    }
    // Follows C++ inheritance, so an object of a derived class counts even if that class never
    // declared its base here.
    info->isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    // Taken before the move, and valid afterwards only if `insert` accepts: a refused TypeInfo is
    // destroyed with the parameter, which is why that path builds on `discard()` instead.
    TypeInfo& ref = *info;
    if (!insert(std::move(info))) return TypeBuilder<T>(*this, discard());
    return TypeBuilder<T>(*this, ref);
}

template <class T>
template <class Base>
TypeBuilder<T>& TypeBuilder<T>::base() {
    static_assert(std::is_base_of_v<Base, T>, "a registered base must be a base class");
    const TypeInfo* base = mRegistry.template find<Base>();
    checkBase(base, mInfo.name);
    mInfo.base = base;
    return *this;
}

}  // namespace engine
