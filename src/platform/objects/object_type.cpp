/*
 * Builds the descriptions that the reader, the writer and ObjectValue share. The basic types are
 * single static objects because types are compared by address; the rest are returned by value and
 * refer to their parts by address. Lists, queues and enumerations are ordinary records with fixed
 * member names, so they need no kind of their own.
 */
#include "platform/objects/object_type.h"

#include <utility>

namespace platform {
namespace {

// Needs a type from ArrayOf, as it follows the element pointer. An item named Item of library Lib
// gives "System.Collections.Generic.List`1[[Item, Lib]]"; one without a library leaves out the
// comma.
std::string ContainerName(std::string_view container, const ObjectType& array) {
    const ObjectType& item = *array.element;
    const std::string qualified =
        item.library.empty() ? item.name : item.name + ", " + item.library;
    return "System.Collections.Generic." + std::string(container) + "`1[[" + qualified + "]]";
}

}  // namespace

// Made on first use, so that static descriptions in other source files can refer to it while they
// are being initialized.
const ObjectType& ObjectType::Boolean() {
    static const ObjectType kType{Kind::Boolean, "System.Boolean"};
    return kType;
}

const ObjectType& ObjectType::Int32() {
    static const ObjectType kType{Kind::Int32, "System.Int32"};
    return kType;
}

const ObjectType& ObjectType::Single() {
    static const ObjectType kType{Kind::Single, "System.Single"};
    return kType;
}

const ObjectType& ObjectType::Text() {
    static const ObjectType kType{Kind::Text, "System.String"};
    return kType;
}

const ObjectType& ObjectType::Any() {
    static const ObjectType kType{Kind::Any, "System.Object"};
    return kType;
}

ObjectType ObjectType::Record(std::string name, std::string library, Passing passing,
                              std::vector<Member> members) {
    return {Kind::Record, std::move(name), std::move(library), passing, std::move(members)};
}

ObjectType ObjectType::Enumeration(std::string name, std::string library) {
    return Record(std::move(name), std::move(library), Passing::ByValue, {{"value__", &Int32()}});
}

// Keeps the element's address, so a temporary must not be passed.
ObjectType ObjectType::ArrayOf(const ObjectType& element) {
    return {.kind = Kind::Array,
            .name = element.name + "[]",
            .library = element.library,
            .element = &element};
}

ObjectType ObjectType::ListOver(const ObjectType& array) {
    // ObjectValue reads these members by position, so their order must match ListMember in
    // object_value.cpp.
    return Record(ContainerName("List", array), "", Passing::ByReference,
                  {{"_items", &array}, {"_size", &Int32()}, {"_version", &Int32()}});
}

ObjectType ObjectType::QueueOver(const ObjectType& array) {
    return Record(ContainerName("Queue", array), "", Passing::ByReference,
                  {{"_array", &array},
                   {"_head", &Int32()},
                   {"_tail", &Int32()},
                   {"_size", &Int32()},
                   {"_version", &Int32()}});
}

std::string PropertyMember(std::string_view property) {
    return "<" + std::string(property) + ">k__BackingField";
}

}  // namespace platform
