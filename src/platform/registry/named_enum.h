#pragma once
// Named enums: a component header gives its enum a names table (enum_names.h); the codec that reads
// and writes it by name is in field_codec.h. An explicit `FieldCodec<E> : NamedEnumCodec<E>` still
// compiles but is no longer needed.
#include "enum_names.h"
#include "field_codec.h"
