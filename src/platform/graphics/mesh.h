#pragma once
// A mesh asset. The scenes build their models from primitives; the renderer makes their vertices.
#include <utility>

#include <glm/vec3.hpp>

#include "platform/assets/asset.h"
#include "platform/registry/enum_names.h"

namespace engine {

enum class PrimitiveKind { Box, Plane, Cylinder, Sphere, Capsule, Quad, Tuft, TuftCard, Tyre, Cone, Icosphere, TuftStubble, TuftFar };

template <>
struct EnumNames<PrimitiveKind> {
    static constexpr const char* kType = "primitive";
    static constexpr std::pair<PrimitiveKind, const char*> kNames[] = {
        {PrimitiveKind::Box, "box"},        {PrimitiveKind::Plane, "plane"},         {PrimitiveKind::Cylinder, "cylinder"},
        {PrimitiveKind::Sphere, "sphere"},  {PrimitiveKind::Capsule, "capsule"},     {PrimitiveKind::Quad, "quad"},
        {PrimitiveKind::Tuft, "tuft"},      {PrimitiveKind::TuftCard, "tuftcard"},   {PrimitiveKind::Tyre, "tyre"},
        {PrimitiveKind::Cone, "cone"},      {PrimitiveKind::Icosphere, "icosphere"}, {PrimitiveKind::TuftStubble, "tuftstubble"},
        {PrimitiveKind::TuftFar, "tuftfar"}};
};

// Unit sizes: box, sphere and capsule 1 across (capsule and cylinder 2 high); plane 10 x 10 on the
// ground (y up); quad 1 x 1 facing -z; tuft (a crop tuft of thin swaying blades), tuftcard (its
// cheap far stand-in) and tuftstubble (its blades in fewer triangles, for a tuft cut low) about 0.6
// across and up to 1 high from y = 0; tyre the cylinder's size with tread blocks round it; cone
// (apex up) and icosphere (faceted, for crowns and bushes) 1 across and 1 high.
struct Mesh : Asset {
    PrimitiveKind primitive = PrimitiveKind::Box;
    glm::vec3 size{1.0f};  // scales the unit primitive
};

}  // namespace engine
