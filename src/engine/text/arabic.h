#pragma once

#include <string>
#include <string_view>

namespace engine {

// Gives Arabic letters their joined forms, drops vowel marks and makes digits Western.
//
// The result stays in reading order: lines are turned for display only after they are wrapped. So
// it may be split at spaces, joined to other text and have "{0}" filled in like any other string.
// A label that holds shaped text runs from right to left even when it starts with a Latin name or
// a number. Labels join unshaped Arabic, such as a player's name, by themselves.
std::string ShapeArabic(std::string_view text);

// The same on decoded characters.
std::u32string ShapeArabic(std::u32string text);

}  // namespace engine
