#pragma once

#include <cstdint>
#include <span>

#include "platform/objects/object_value.h"

namespace platform {

// Reads one [MS-NRBF] stream from the front of untrusted bytes and ignores what follows its end.
//
// It builds only the given types and those that their members name, each with exactly the members
// that it declares. Nesting and the total size, with every reference followed, are bounded, so a
// cycle is refused. Every failure is a FormatError.
ObjectValue ReadObjectGraph(std::span<const std::uint8_t> bytes,
                            std::span<const ObjectType* const> knownTypes);

}  // namespace platform
