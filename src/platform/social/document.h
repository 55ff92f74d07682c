#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// A tree of texts, as the social network answers: nothing, a text, a list, or a dictionary.
class Document {
public:
    Document() = default;
    explicit Document(std::string text) : kind(Kind::Text), text(std::move(text)) {}

    static Document List(std::vector<Document> items);
    static Document Dictionary(std::vector<std::pair<std::string, Document>> entries);

    bool IsNull() const { return kind == Kind::Null; }
    // Each answers null when this document is of another kind, or has no such key.
    const std::string* AsText() const { return kind == Kind::Text ? &text : nullptr; }
    const std::vector<Document>* AsList() const { return kind == Kind::List ? &children : nullptr; }
    const Document* Find(std::string_view key) const;

    bool operator==(const Document& other) const;

private:
    enum class Kind { Null, Text, List, Dictionary };

    Kind kind = Kind::Null;
    std::string text;
    std::vector<std::string> keys;  // Of a dictionary's children, in their order.
    std::vector<Document> children;
};

}  // namespace platform
