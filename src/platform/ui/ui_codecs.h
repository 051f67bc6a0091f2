#pragma once
// How scene files write the UI's own field types: the 0..1 fill amount and event bindings. Only the
// registration file and the binding's own code include this (it brings the JSON library).
#include "image.h"
#include "platform/registry/field_codec.h"
#include "ui_binding.h"

namespace engine {

template <>
struct FieldCodec<UnitInterval> {
    static std::string typeName() { return "float"; }
    static void read(const nlohmann::json& v, UnitInterval& out, FieldContext& ctx) {
        float raw = 0.0f;
        FieldCodec<float>::read(v, raw, ctx);
        out.value = UnitInterval::clamp(raw);
    }
    static nlohmann::json write(const UnitInterval& v) { return v.value; }
    static void remap(UnitInterval&, const RefRemap&) {}
};

template <>
struct FieldCodec<UiBinding> {
    static std::string typeName() { return "binding"; }
    static void read(const nlohmann::json& v, UiBinding& out, FieldContext& ctx);
    static nlohmann::json write(const UiBinding& v);
    static void remap(UiBinding& v, const RefRemap& remap) {
        for (BindingEntry& e : v.entries) FieldCodec<Ref<SceneObject>>::remap(e.target, remap);
    }
};

}  // namespace engine
