#pragma once
// How each kind of editor-set field is read from a scene file, written back (the console prints
// fields the way scene files write them), and re-pointed when an object tree is copied.
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "enum_names.h"
#include "field_codec_fwd.h"
#include "platform/assets/asset.h"
#include "platform/core/color.h"
#include "platform/object/handle.h"
#include "platform/object/scene_object.h"
#include "type_info.h"

namespace engine {

class Component;
class Transform;

// A field value that does not fit its field; the loader adds the file and object path.
struct FieldError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// What a codec may ask of the loader while reading one field.
class FieldContext {
public:
    virtual ~FieldContext() = default;
    // Resolves an object path once every object of the file exists. `assign` gets the object (or null
    // for a null reference) and returns an error text if the object does not fit the field.
    using Assign = std::function<std::optional<std::string>(SceneObject*)>;
    virtual void resolveObject(const std::string& path, Assign assign) = 0;
    virtual std::shared_ptr<Asset> findAsset(std::type_index type, const std::string& name) = 0;
};

std::string describeJsonType(const nlohmann::json& value);
[[noreturn]] void throwFieldType(const std::string& expected, const nlohmann::json& value);
// True for a number that is a finite float (1e39 is a double but no float).
bool isFiniteFloat(const nlohmann::json& value);
// A number as a float; FieldError for anything else, a float that would be infinite included.
float readFiniteFloat(const nlohmann::json& value, const std::string& expected);

// The codecs of plain field types are compiled once in field_codec.cpp, not in every registration file.

template <>
struct FieldCodec<bool> {
    static std::string typeName() { return "bool"; }
    static void read(const nlohmann::json& v, bool& out, FieldContext&);
    static nlohmann::json write(bool v);
    static void remap(bool&, const RefRemap&) {}
};

template <>
struct FieldCodec<int> {
    static std::string typeName() { return "int"; }
    static void read(const nlohmann::json& v, int& out, FieldContext&);
    static nlohmann::json write(int v);
    static void remap(int&, const RefRemap&) {}
};

template <>
struct FieldCodec<float> {
    static std::string typeName() { return "float"; }
    static void read(const nlohmann::json& v, float& out, FieldContext&);
    static nlohmann::json write(float v);
    static void remap(float&, const RefRemap&) {}
};

template <>
struct FieldCodec<std::string> {
    static std::string typeName() { return "string"; }
    static void read(const nlohmann::json& v, std::string& out, FieldContext&);
    static nlohmann::json write(const std::string& v);
    static void remap(std::string&, const RefRemap&) {}
};

// An enum without a names table is written as its number.
template <class E>
struct NumberEnumCodec {
    static std::string typeName() { return "int"; }
    static void read(const nlohmann::json& v, E& out, FieldContext& ctx) {
        int raw = 0;
        FieldCodec<int>::read(v, raw, ctx);
        out = static_cast<E>(raw);
    }
    static nlohmann::json write(E v) { return static_cast<int>(v); }
    static void remap(E&, const RefRemap&) {}
};

// An enum with a names table (enum_names.h) is read by name or number and written by name.
template <class E>
struct NamedEnumCodec {
    static std::string typeName() { return EnumNames<E>::kType; }

    static void read(const nlohmann::json& v, E& out, FieldContext&) {
        if (v.is_string()) {
            const std::string text = v.get<std::string>();
            for (const auto& [value, name] : EnumNames<E>::kNames) {
                if (text == name) {
                    out = value;
                    return;
                }
            }
        } else if (v.is_number_integer()) {
            const auto raw = v.get<long long>();
            for (const auto& [value, name] : EnumNames<E>::kNames) {
                if (static_cast<long long>(value) == raw) {
                    out = value;
                    return;
                }
            }
        }
        std::string known;
        for (const auto& [value, name] : EnumNames<E>::kNames) known += (known.empty() ? "\"" : ", \"") + std::string(name) + "\"";
        throw FieldError("expected a " + typeName() + " (" + known + "), got " + v.dump());
    }

    static nlohmann::json write(E v) {
        for (const auto& [value, name] : EnumNames<E>::kNames) {
            if (value == v) return name;
        }
        return static_cast<int>(v);
    }

    static void remap(E&, const RefRemap&) {}
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> : std::conditional_t<HasEnumNames<E>, NamedEnumCodec<E>, NumberEnumCodec<E>> {};

template <>
struct FieldCodec<glm::vec2> {
    static std::string typeName() { return "vector2"; }
    static void read(const nlohmann::json& v, glm::vec2& out, FieldContext&);
    static nlohmann::json write(const glm::vec2& v);
    static void remap(glm::vec2&, const RefRemap&) {}
};

template <>
struct FieldCodec<glm::vec3> {
    static std::string typeName() { return "vector"; }
    static void read(const nlohmann::json& v, glm::vec3& out, FieldContext&);
    static nlohmann::json write(const glm::vec3& v);
    static void remap(glm::vec3&, const RefRemap&) {}
};

// Colours are [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldCodec<Color> {
    static std::string typeName() { return "colour"; }
    static void read(const nlohmann::json& v, Color& out, FieldContext&);
    static nlohmann::json write(const Color& v);
    static void remap(Color&, const RefRemap&) {}
};

// An object reference is the object's path ("A/B/C") or null.
template <>
struct FieldCodec<Ref<SceneObject>> {
    static std::string typeName() { return "object"; }
    static void read(const nlohmann::json& v, Ref<SceneObject>& out, FieldContext& ctx);
    static nlohmann::json write(const Ref<SceneObject>& v);
    static void remap(Ref<SceneObject>& v, const RefRemap& remap) {
        if (v) v = remap.object(v.get());
    }
};

template <>
struct FieldCodec<Ref<Transform>> {
    static std::string typeName() { return "transform"; }
    static void read(const nlohmann::json& v, Ref<Transform>& out, FieldContext& ctx);
    static nlohmann::json write(const Ref<Transform>& v);
    static void remap(Ref<Transform>& v, const RefRemap& remap);
};

std::string componentTypeLabel(std::type_index type);

// A component reference is the path of the object that carries a component of the field's type.
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static std::string typeName() { return "component " + componentTypeLabel(typeid(T)); }
    static void read(const nlohmann::json& v, Ref<T>& out, FieldContext& ctx) {
        if (v.is_null()) {
            out = nullptr;
            return;
        }
        if (!v.is_string()) throwFieldType(typeName(), v);
        ctx.resolveObject(v.get<std::string>(), [&out](SceneObject* object) -> std::optional<std::string> {
            if (!object) {
                out = nullptr;
                return std::nullopt;
            }
            T* component = object->getComponent<T>();
            if (!component) return "object '" + object->path() + "' has no " + componentTypeLabel(typeid(T));
            out = component;
            return std::nullopt;
        });
    }
    static nlohmann::json write(const Ref<T>& v) {
        if (!v) return nullptr;
        return v->gameObject().path();
    }
    static void remap(Ref<T>& v, const RefRemap& remap) {
        if (v) v = dynamic_cast<T*>(remap.component(v.get()));
    }
};

// An asset reference is the asset's name in the asset library, or null.
template <class T>
struct FieldCodec<AssetRef<T>, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
    static std::string typeName() { return "asset"; }
    static void read(const nlohmann::json& v, AssetRef<T>& out, FieldContext& ctx) {
        if (v.is_null()) {
            out = nullptr;
            return;
        }
        if (!v.is_string()) throwFieldType(typeName(), v);
        auto found = std::dynamic_pointer_cast<T>(ctx.findAsset(typeid(T), v.get<std::string>()));
        if (!found) throw FieldError("unknown asset '" + v.get<std::string>() + "'");
        out = std::move(found);
    }
    static nlohmann::json write(const AssetRef<T>& v) {
        if (!v) return nullptr;
        return v->name;
    }
    static void remap(AssetRef<T>&, const RefRemap&) {}
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static std::string typeName() {
        // Built by insert, not operator+: GCC 12 warns falsely about "literal + string" at -O3.
        std::string name = FieldCodec<T>::typeName();
        return name.insert(0, "list of ");
    }
    static void read(const nlohmann::json& v, std::vector<T>& out, FieldContext& ctx) {
        if (!v.is_array()) throwFieldType(typeName(), v);
        out.clear();
        out.resize(v.size());
        for (std::size_t i = 0; i < v.size(); ++i) {
            try {
                FieldCodec<T>::read(v[i], out[i], ctx);
            } catch (const FieldError& e) {
                throw FieldError("entry " + std::to_string(i) + ": " + e.what());
            }
        }
    }
    static nlohmann::json write(const std::vector<T>& v) {
        nlohmann::json out = nlohmann::json::array();
        for (const T& item : v) out.push_back(FieldCodec<T>::write(item));
        return out;
    }
    static void remap(std::vector<T>& v, const RefRemap& remap) {
        for (T& item : v) FieldCodec<T>::remap(item, remap);
    }
};

// std::vector<bool> packs its entries, so its entries cannot be read through a bool&.
template <>
struct FieldCodec<std::vector<bool>> {
    static std::string typeName() { return "list of bool"; }
    static void read(const nlohmann::json& v, std::vector<bool>& out, FieldContext& ctx) {
        if (!v.is_array()) throwFieldType(typeName(), v);
        out.assign(v.size(), false);
        for (std::size_t i = 0; i < v.size(); ++i) {
            bool entry = false;
            try {
                FieldCodec<bool>::read(v[i], entry, ctx);
            } catch (const FieldError& e) {
                throw FieldError("entry " + std::to_string(i) + ": " + e.what());
            }
            out[i] = entry;
        }
    }
    static nlohmann::json write(const std::vector<bool>& v) {
        nlohmann::json out = nlohmann::json::array();
        for (const bool item : v) out.push_back(item);
        return out;
    }
    static void remap(std::vector<bool>&, const RefRemap&) {}
};

}  // namespace engine
