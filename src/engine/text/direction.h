#pragma once

#include <string>
#include <string_view>

namespace engine {

// True for a text that holds shaped Arabic, and for one whose only letters are Arabic. So an
// English sentence stays left to right when a player's Arabic name is put into it.
bool RunsRightToLeft(std::u32string_view text);

// One line, given in reading order, as it is seen from left to right. Numbers keep their digits,
// sign and separators in place, and tabs part the line into columns that keep their order.
std::u32string InDisplayOrder(std::u32string_view line, bool rightToLeft);

}  // namespace engine
