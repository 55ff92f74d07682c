#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "platform/objects/object_type.h"

namespace platform {

// Bytes that are not an object graph, or a graph that does not hold what it should.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A value of the binary object format with all that it contains: null, a primitive, a text, a
// record or an array. Asking a value for something that it is not throws FormatError.
class ObjectValue {
public:
    using Items = std::vector<ObjectValue>;

    ObjectValue() = default;
    explicit ObjectValue(bool value) : content(value) {}
    explicit ObjectValue(std::int32_t value) : content(value) {}
    explicit ObjectValue(float value) : content(value) {}
    explicit ObjectValue(std::string text) : content(std::move(text)) {}
    explicit ObjectValue(const char* text) : content(std::string(text)) {}
    // A record from its members in the order of its type, or an array from its items.
    ObjectValue(const ObjectType& type, Items parts);

    static ObjectValue Enumerator(const ObjectType& type, std::int32_t number);
    static ObjectValue List(const ObjectType& type, Items items);
    static ObjectValue Queue(const ObjectType& type, Items items);

    bool IsNull() const { return std::holds_alternative<std::monostate>(content); }
    // ObjectType::Any() for null.
    const ObjectType& Type() const;

    bool AsBoolean() const;
    std::int32_t AsInt32() const;
    float AsSingle() const;
    const std::string& AsText() const;
    std::int32_t AsEnumerator(const ObjectType& type) const;

    // The members of a record or the items of an array; they last as long as this value.
    std::span<const ObjectValue> PartsOf(const ObjectType& type) const;
    std::span<const ObjectValue> ListItems(const ObjectType& type) const;
    // Front first.
    Items QueueItems(const ObjectType& type) const;

private:
    struct Composite {
        const ObjectType* type;
        Items parts;
    };

    template <typename T>
    const T& Get(const ObjectType& expected) const;

    std::variant<std::monostate, bool, std::int32_t, float, std::string, Composite> content;
};

}  // namespace platform
