#pragma once

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>

#include "engine/runtime/random.h"

namespace baloot {

// Forward Fisher-Yates, for any list or queue with indexed access.
template <class List>
void Shuffle(List& list, engine::Random& random) {
    const int count = static_cast<int>(std::size(list));
    for (int i = 0; i < count; ++i) std::swap(list[i], list[i + random.Next(0, count - i)]);
}

// The default value for an empty list.
template <class List>
auto RandomElement(const List& list, engine::Random& random) {
    using Element = std::remove_cvref_t<decltype(*std::begin(list))>;
    const int count = static_cast<int>(std::size(list));
    return count == 0 ? Element{} : *std::next(std::begin(list), random.Next(0, count));
}

template <class List>
std::string ElementsAsString(const List& list) {
    std::string text;
    const char* separator = "";
    for (const auto& element : list) text += std::exchange(separator, " ") + element.ToString();
    return text;
}

// -1 when the value is absent.
template <class List, class Value>
int IndexOf(const List& list, const Value& value) {
    const auto found = std::find(std::begin(list), std::end(list), value);
    return found == std::end(list) ? -1 : static_cast<int>(std::distance(std::begin(list), found));
}

template <class List, class Value>
bool Contains(const List& list, const Value& value) {
    return IndexOf(list, value) >= 0;
}

// A copy rotated by one place toward the front.
template <class List>
[[nodiscard]] List shiftLeft(List list) {
    if (!std::empty(list)) std::rotate(list.begin(), std::next(list.begin()), list.end());
    return list;
}

// A copy rotated by one place toward the back.
template <class List>
[[nodiscard]] List shiftRight(List list) {
    if (!std::empty(list)) std::rotate(list.begin(), std::prev(list.end()), list.end());
    return list;
}

}  // namespace baloot
