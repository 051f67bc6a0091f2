/*
 * Converts single field values between scene-file JSON and C++ types. Each read checks the JSON
 * type, then the range or length where one applies, and reports a misfit by throwing FieldError.
 * References to objects and transforms are written as object paths; reading one hands the context
 * a callback that fills the field once the path is resolved. The float, vector and colour-list
 * readers share readFiniteFloat, so they refuse the same numbers.
 */
#include "field_codec.h"

#include <cxxabi.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/object/component.h"

namespace engine {

std::string describeJsonType(const nlohmann::json& value) {
    switch (value.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::boolean: return "a bool";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned: return "an integer";
    case nlohmann::json::value_t::number_float: return "a number";
    case nlohmann::json::value_t::string: return "a string";
    case nlohmann::json::value_t::array: return "a list";
    case nlohmann::json::value_t::object: return "an object";
    default: return "an unsupported value";
    }
}

// Does not return, so callers carry on below it as if the type check had passed.
void throwFieldType(const std::string& expected, const nlohmann::json& value) {
    throw FieldError("expected " + expected + ", got " + describeJsonType(value) + " " + value.dump());
}

bool isFiniteFloat(const nlohmann::json& value) { return value.is_number() && std::isfinite(value.get<float>()); }

// Tests the type before the range, so a string is reported as the wrong type and a number too
// large for a float gets its own message.
float readFiniteFloat(const nlohmann::json& value, const std::string& expected) {
    if (!value.is_number()) throwFieldType(expected, value);
    if (!isFiniteFloat(value)) throw FieldError("number " + value.dump() + " is out of range for a float");
    return value.get<float>();
}

void FieldCodec<bool>::read(const nlohmann::json& v, bool& out, FieldContext&) {
    if (!v.is_boolean()) throwFieldType(typeName(), v);
    out = v.get<bool>();
}

nlohmann::json FieldCodec<bool>::write(bool v) { return v; }

nlohmann::json FieldCodec<int>::write(int v) { return v; }

void FieldCodec<float>::read(const nlohmann::json& v, float& out, FieldContext&) { out = readFiniteFloat(v, typeName()); }

nlohmann::json FieldCodec<float>::write(float v) { return v; }

void FieldCodec<std::string>::read(const nlohmann::json& v, std::string& out, FieldContext&) {
    if (!v.is_string()) throwFieldType(typeName(), v);
    out = v.get<std::string>();
}

nlohmann::json FieldCodec<std::string>::write(const std::string& v) { return v; }

nlohmann::json FieldCodec<glm::vec2>::write(const glm::vec2& v) { return {v.x, v.y}; }

nlohmann::json FieldCodec<glm::vec3>::write(const glm::vec3& v) { return {v.x, v.y, v.z}; }

nlohmann::json FieldCodec<Color>::write(const Color& v) { return {v.r, v.g, v.b, v.a}; }

void FieldCodec<int>::read(const nlohmann::json& v, int& out, FieldContext&) {
    if (!v.is_number()) throwFieldType(typeName(), v);
    // A float with no fractional part counts as an integer: 3.0 reads as 3, while 3.5 is refused.
    if (v.is_number_float()) {
        const double d = v.get<double>();
        if (std::floor(d) != d) throwFieldType(typeName(), v);
    }
    // A double holds every 32-bit integer exactly, so the comparison loses nothing for values that
    // fit. It has to precede the cast, as converting an out-of-range double to int is undefined.
    const double d = v.get<double>();
    if (d < -2147483648.0 || d > 2147483647.0) throw FieldError("integer " + v.dump() + " is out of range");
    out = static_cast<int>(d);
}

namespace {
// Takes exactly N numbers. Entries are stored as they are read, so a bad second entry throws after
// the first has already been written to out.
template <std::size_t N>
void readFloats(const nlohmann::json& v, float* out, const std::string& typeName) {
    if (!v.is_array() || v.size() != N)
        throw FieldError("expected " + typeName + " as a list of " + std::to_string(N) + " numbers, got " + describeJsonType(v) + " " +
                         v.dump());
    for (std::size_t i = 0; i < N; ++i) {
        // Passes the whole list on, so the message shows the bad entry in its context.
        if (!v[i].is_number()) throwFieldType(typeName, v);
        out[i] = readFiniteFloat(v[i], typeName);
    }
}
}  // namespace

// Fills the vector through the address of x, which relies on its components lying next to each
// other as floats.
void FieldCodec<glm::vec2>::read(const nlohmann::json& v, glm::vec2& out, FieldContext&) { readFloats<2>(v, &out.x, typeName()); }

void FieldCodec<glm::vec3>::read(const nlohmann::json& v, glm::vec3& out, FieldContext&) { readFloats<3>(v, &out.x, typeName()); }

void FieldCodec<Color>::read(const nlohmann::json& v, Color& out, FieldContext&) {
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        unsigned r = 0, g = 0, b = 0, a = 255;
        // The length is tested as well because sscanf would stop after the pairs it needs and
        // ignore any text behind them. "#FF8000" gives 255, 128, 0 and keeps alpha at 255, so it
        // becomes about (1, 0.502, 0, 1).
        const bool ok = (s.size() == 7 && std::sscanf(s.c_str(), "#%02x%02x%02x", &r, &g, &b) == 3) ||
                        (s.size() == 9 && std::sscanf(s.c_str(), "#%02x%02x%02x%02x", &r, &g, &b, &a) == 4);
        if (!ok) throw FieldError("expected a colour like \"#RRGGBB\" or \"#RRGGBBAA\", got " + v.dump());
        out = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
        return;
    }
    // Three numbers mean an opaque colour. Any other value that is not a string goes to the
    // four-number reader, which rejects whatever is not a list of four.
    if (v.is_array() && v.size() == 3) {
        float rgb[3];
        readFloats<3>(v, rgb, typeName());
        out = {rgb[0], rgb[1], rgb[2], 1.0f};
        return;
    }
    float rgba[4];
    readFloats<4>(v, rgba, typeName());
    out = {rgba[0], rgba[1], rgba[2], rgba[3]};
}

void FieldCodec<Ref<SceneObject>>::read(const nlohmann::json& v, Ref<SceneObject>& out, FieldContext& ctx) {
    if (v.is_null()) {
        out = nullptr;
        return;
    }
    if (!v.is_string()) throwFieldType(typeName(), v);
    // The callback holds a reference to the field and may run after read has returned, so the
    // field must not move or die before then. The vector codec fits this by resizing its list
    // before reading the entries.
    ctx.resolveObject(v.get<std::string>(), [&out](SceneObject* object) -> std::optional<std::string> {
        out = object;
        return std::nullopt;
    });
}

nlohmann::json FieldCodec<Ref<SceneObject>>::write(const Ref<SceneObject>& v) {
    if (!v) return nullptr;
    return v->path();
}

void FieldCodec<Ref<Transform>>::read(const nlohmann::json& v, Ref<Transform>& out, FieldContext& ctx) {
    if (v.is_null()) {
        out = nullptr;
        return;
    }
    if (!v.is_string()) throwFieldType(typeName(), v);
    ctx.resolveObject(v.get<std::string>(), [&out](SceneObject* object) -> std::optional<std::string> {
        // The path names the object, and the field gets that object's transform; a null object
        // clears it.
        out = object ? &object->transform() : nullptr;
        return std::nullopt;
    });
}

nlohmann::json FieldCodec<Ref<Transform>>::write(const Ref<Transform>& v) {
    if (!v) return nullptr;
    return v->object().path();
}

void FieldCodec<Ref<Transform>>::remap(Ref<Transform>& v, const RefRemap& remap) {
    // Goes through the owning object, since the transform is reached from there. The remap must
    // yield an object here, because its result is dereferenced; an empty reference stays empty.
    if (v) v = &remap.object(&v->object())->transform();
}

std::string componentTypeLabel(std::type_index type) {
    // Messages name the class as the scene files do: "engine::BoxCollider" reads "BoxCollider".
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    // __cxa_demangle allocates its result with malloc, so it is released with free once copied. On
    // failure the pointer is null, which free accepts, and the raw type name is used.
    std::free(demangled);
    const std::size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace engine
