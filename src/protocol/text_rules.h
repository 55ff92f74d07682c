#pragma once

#include <cstddef>
#include <string_view>

namespace protocol {

// Whether the bytes are well-formed UTF-8 of at most so many code points, none of them a control
// character or one that overrides or isolates the direction of text (U+202A to U+202E, U+2066 to
// U+2069). An empty text is plain.
bool IsPlainText(std::string_view text, std::size_t maxCharacters);

// Plain text of at most kMaxDisplayNameCharacters, with at least one visible base character: one
// that is not a space, a format character, a noncharacter or otherwise invisible, nor a combining
// mark. No direction mark (U+200E, U+200F, U+061C).
bool IsDisplayName(std::string_view name);

// A path on the server, or an http or https address, in printable ASCII.
bool IsAvatarUrl(std::string_view url);

bool IsDeviceId(std::string_view deviceId);

}  // namespace protocol
