#pragma once

namespace engine::detail {

// An address that is the same for one type everywhere in the program, and cheap to compare.
using TypeKey = const void*;

template <class T>
inline constexpr char kTypeTag = 0;

template <class T>
constexpr TypeKey KeyOf() {
    return &kTypeTag<T>;
}

}  // namespace engine::detail
