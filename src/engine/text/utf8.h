#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

inline constexpr char32_t kReplacementMark = U'\uFFFD';

// Every byte that is not part of a valid sequence becomes the replacement mark.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

std::size_t CountCharacters(std::string_view text);

// At most `count` characters from the start, never half of one.
std::string FirstCharacters(std::string_view text, std::size_t count);

}  // namespace engine
