/*
 * Builds and takes apart values while checking them against type descriptions. The typed accessors
 * go through Get, which compares the address of the value's type with the expected one before
 * touching the content. Lists and queues are stored as plain records around an array, and the
 * functions for them convert between that form and a sequence of items.
 */
#include "platform/objects/object_value.h"

#include <utility>

namespace platform {
namespace {

// Where the members of the containers stand. Both begin with their array.
enum ListMember { kListArray, kListSize };
// Positions in the member list of ObjectType::QueueOver. The version that follows them is written
// as 0 and not read back here.
enum QueueMember { kQueueArray, kQueueHead, kQueueTail, kQueueSize };

const ObjectType& ArrayTypeOf(const ObjectType& container) {
    return *container.members.front().type;
}

// A container's members: its array, then numbers.
ObjectValue Container(const ObjectType& type, ObjectValue::Items items,
                      std::initializer_list<std::int32_t> numbers) {
    ObjectValue::Items members;
    members.reserve(type.members.size());
    members.emplace_back(ArrayTypeOf(type), std::move(items));
    for (const std::int32_t number : numbers) members.emplace_back(number);
    // The constructor checks the count: a list has one array and two numbers, a queue one array
    // and four.
    return {type, std::move(members)};
}

std::size_t AtMost(const ObjectValue& number, std::size_t limit) {
    // The limit itself is allowed, since a size may fill the whole array.
    if (number.AsInt32() < 0 || std::cmp_greater(number.AsInt32(), limit)) {
        throw FormatError("A container reaches outside its array");
    }
    return static_cast<std::size_t>(number.AsInt32());
}

}  // namespace

ObjectValue::ObjectValue(const ObjectType& type, Items parts) {
    // An array takes any number of parts. Primitive, text and Any types are refused, as their
    // values come from the other constructors.
    const bool fits =
        type.kind == ObjectType::Kind::Array ||
        (type.kind == ObjectType::Kind::Record && parts.size() == type.members.size());
    if (!fits) throw FormatError("The wrong number of members for " + type.name);
    content = Composite{&type, std::move(parts)};
}

ObjectValue ObjectValue::Enumerator(const ObjectType& type, std::int32_t number) {
    Items members;
    members.emplace_back(number);
    return {type, std::move(members)};
}

ObjectValue ObjectValue::List(const ObjectType& type, Items items) {
    // Taken before the move, which may leave items empty.
    const auto size = static_cast<std::int32_t>(items.size());
    return Container(type, std::move(items), {size, /*version=*/0});
}

// The array is full, so the tail has come round to the head.
ObjectValue ObjectValue::Queue(const ObjectType& type, Items items) {
    const auto size = static_cast<std::int32_t>(items.size());
    return Container(type, std::move(items), {/*head=*/0, /*tail=*/0, size, /*version=*/0});
}

const ObjectType& ObjectValue::Type() const {
    if (const auto* composite = std::get_if<Composite>(&content)) return *composite->type;
    if (std::holds_alternative<std::int32_t>(content)) return ObjectType::Int32();
    if (std::holds_alternative<bool>(content)) return ObjectType::Boolean();
    if (std::holds_alternative<float>(content)) return ObjectType::Single();
    return IsNull() ? ObjectType::Any() : ObjectType::Text();
}

template <typename T>
const T& ObjectValue::Get(const ObjectType& expected) const {
    // Two descriptions with equal contents are still different types here.
    if (&Type() != &expected) {
        // Type() would call a null System.Object, so the message names it apart.
        throw FormatError("Expected " + expected.name + ", found " +
                          (IsNull() ? "null" : Type().name));
    }
    return std::get<T>(content);
}

bool ObjectValue::AsBoolean() const {
    return Get<bool>(ObjectType::Boolean());
}

std::int32_t ObjectValue::AsInt32() const {
    return Get<std::int32_t>(ObjectType::Int32());
}

float ObjectValue::AsSingle() const {
    return Get<float>(ObjectType::Single());
}

const std::string& ObjectValue::AsText() const {
    return Get<std::string>(ObjectType::Text());
}

std::int32_t ObjectValue::AsEnumerator(const ObjectType& type) const {
    return PartsOf(type).front().AsInt32();
}

std::span<const ObjectValue> ObjectValue::PartsOf(const ObjectType& type) const {
    return Get<Composite>(type).parts;
}

std::span<const ObjectValue> ObjectValue::ListItems(const ObjectType& type) const {
    const auto members = PartsOf(type);
    const auto array = members[kListArray].PartsOf(ArrayTypeOf(type));
    // The array may have spare room: four slots and a size of three give the first three. The span
    // points into this value.
    return array.first(AtMost(members[kListSize], array.size()));
}

ObjectValue::Items ObjectValue::QueueItems(const ObjectType& type) const {
    const auto members = PartsOf(type);
    const auto ring = members[kQueueArray].PartsOf(ArrayTypeOf(type));
    const std::size_t head = AtMost(members[kQueueHead], ring.size());
    const std::size_t size = AtMost(members[kQueueSize], ring.size());
    Items items;
    // Wraps at the end of the ring: with four slots, head 3 and size 2, it takes slots 3 and 0. A
    // head equal to the ring's length wraps to 0. An empty ring forces size 0, so the modulo never
    // divides by zero. The stored tail is not consulted.
    for (std::size_t i = 0; i < size; ++i) items.push_back(ring[(head + i) % ring.size()]);
    return items;
}

}  // namespace platform
