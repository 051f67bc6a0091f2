#pragma once
// The field codec template, declared only: a component header that has its own codec for a field
// type declares the specialisation here (`template <> struct FieldCodec<MyEnum>;`), so that a file
// using the field without the codec's header fails to compile instead of falling back to the
// number codec of enums. The codecs themselves are in field_codec.h.
namespace engine {

template <class T, class Enable = void>
struct FieldCodec;

}  // namespace engine
