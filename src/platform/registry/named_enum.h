#pragma once
// Enumerations that scene files write by name ("radial", "bottomToTop") or by their number.
//
//   template <> struct EnumNames<FillMethod> {
//       static constexpr const char* kType = "fill method";
//       static constexpr std::pair<FillMethod, const char*> kNames[] = {{FillMethod::None, "none"}, ...};
//   };
//   template <> struct FieldCodec<FillMethod> : NamedEnumCodec<FillMethod> {};
#include <string>
#include <utility>

#include "field_codec.h"

namespace engine {

template <class E>
struct EnumNames;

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

} // namespace engine
