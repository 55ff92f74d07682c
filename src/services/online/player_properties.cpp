/*
 * Filters a name character by character, keeping those that pass the plain-text rule until the
 * display-name limit is reached.
 */
#include "services/online/player_properties.h"

#include "engine/text/utf8.h"
#include "protocol/backend.h"
#include "protocol/text_rules.h"

namespace baloot::properties {

std::string TableName(std::string_view name) {
    std::string shown;
    std::size_t characters = 0;
    for (const char32_t character : engine::DecodeUtf8(name)) {
        if (characters == protocol::kMaxDisplayNameCharacters) break;
        const std::string encoded = engine::EncodeUtf8(std::u32string(1, character));
        // Skipped characters do not count towards the limit, so later ones can take their place.
        if (character == engine::kReplacementMark || !protocol::IsPlainText(encoded, 1)) continue;
        shown += encoded;
        ++characters;
    }
    return protocol::IsDisplayName(shown) ? shown : std::string();
}

}  // namespace baloot::properties
