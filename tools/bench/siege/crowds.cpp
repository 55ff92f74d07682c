#include "bench/siege/crowds.h"

namespace siege {

std::string Addresses::operator[](std::size_t index) const {
    return support::LoopbackSource(block, static_cast<std::uint32_t>(index % count));
}

}  // namespace siege
