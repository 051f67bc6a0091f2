#pragma once
// How scene files write a rigid body's constraints. Only the registration file and rigidbody.cpp
// include this (it brings the JSON library).
#include "platform/registry/field_codec.h"
#include "rigidbody.h"

namespace engine {

// Scene files write constraints as a name ("freezePosition"), a list of names
// (["freezePositionY", "freezeRotation"]) or the bit set as a number.
template <>
struct FieldCodec<RigidbodyConstraints> {
    static std::string typeName() { return "constraints"; }
    static void read(const nlohmann::json& v, RigidbodyConstraints& out, FieldContext&);
    static nlohmann::json write(RigidbodyConstraints v);
    static void remap(RigidbodyConstraints&, const RefRemap&) {}
};

}  // namespace engine
