#include "platform/social/document.h"

#include <algorithm>

namespace platform {

Document Document::List(std::vector<Document> items) {
    Document list;
    list.kind = Kind::List;
    list.children = std::move(items);
    return list;
}

Document Document::Dictionary(std::vector<std::pair<std::string, Document>> entries) {
    Document dictionary;
    dictionary.kind = Kind::Dictionary;
    for (auto& [key, value] : entries) {
        dictionary.keys.push_back(std::move(key));
        dictionary.children.push_back(std::move(value));
    }
    return dictionary;
}

const Document* Document::Find(std::string_view key) const {
    const auto found = std::ranges::find(keys, key);
    if (found == keys.end()) return nullptr;
    return &children[static_cast<std::size_t>(found - keys.begin())];
}

bool Document::operator==(const Document& other) const {
    return kind == other.kind && text == other.text && keys == other.keys &&
           children == other.children;
}

}  // namespace platform
