#pragma once
// Enumerations that scene files write by name ("radial", "bottomToTop") or by their number. A
// component header gives its enum a names table next to the enum; the field codecs (registry.h)
// read and write any enum that has one by its names, and any other enum as a number.
//
//   template <> struct EnumNames<FillMethod> {
//       static constexpr const char* kType = "fill method";
//       static constexpr std::pair<FillMethod, const char*> kNames[] = {{FillMethod::None, "none"}, ...};
//   };
#include <utility>

namespace engine {

template <class E>
struct EnumNames;

template <class E>
concept HasEnumNames = requires {
    EnumNames<E>::kType;
    EnumNames<E>::kNames;
};

}  // namespace engine
