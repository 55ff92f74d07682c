#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Describes a type of the binary object format [MS-NRBF]. Types refer to each other, and values to
// their type, by address: keep them in constants that last as long as the program.
struct ObjectType {
    enum class Kind { Boolean, Int32, Single, Text, Any, Record, Array };

    struct Member {
        std::string name;
        const ObjectType* type;
    };

    // A record that is copied by value is written where it is used; any other, by reference.
    enum class Passing { ByReference, ByValue };

    static const ObjectType& Boolean();
    static const ObjectType& Int32();
    static const ObjectType& Single();
    static const ObjectType& Text();
    // For a member that may hold anything: each value is written with its own type.
    static const ObjectType& Any();

    static ObjectType Record(std::string name, std::string library, Passing passing,
                             std::vector<Member> members);
    static ObjectType Enumeration(std::string name, std::string library);
    // The element is a record or a text.
    static ObjectType ArrayOf(const ObjectType& element);
    // The format's customary containers, which keep their items in an array of the given type.
    static ObjectType ListOver(const ObjectType& array);
    static ObjectType QueueOver(const ObjectType& array);

    Kind kind = Kind::Any;
    std::string name{};
    std::string library{};  // Empty for the format's own system types.
    Passing passing = Passing::ByReference;
    std::vector<Member> members{};
    const ObjectType* element = nullptr;
};

// The name of the member that stands for a property.
std::string PropertyMember(std::string_view property);

}  // namespace platform
