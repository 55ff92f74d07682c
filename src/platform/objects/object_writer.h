#pragma once

#include <cstdint>
#include <vector>

#include "platform/objects/object_value.h"

namespace platform {

// One [MS-NRBF] stream, from its header to its message end, whose root is the given record or
// array. Throws FormatError for a member that does not have its declared type.
std::vector<std::uint8_t> WriteObjectGraph(const ObjectValue& root);

}  // namespace platform
