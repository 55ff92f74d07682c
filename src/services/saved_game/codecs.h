/*
 * Translates C++ values to typed ObjectValue trees and back, with codecs composed at compile time.
 * Each codec hands its parts to the codecs of the part types, down to the primitives, while
 * wrappers such as Nullable change how null and empty are treated. Read fills a value that the
 * caller has already made, so what null leaves untouched keeps its initial state. A list that is
 * too long or an enumerator out of range throws FormatError.
 */
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "platform/objects/object_value.h"
#include "services/saved_game/game_objects.h"

// The building blocks with which game_objects.cpp lays out the game's types. A codec is a class
// with three static functions: Type(), Write(value) and Read(object, value).
namespace baloot::codecs {

using platform::FormatError;
using platform::ObjectType;
using platform::ObjectValue;

// No list of the game is longer than a deck.
inline constexpr std::size_t kLongestList = kDeckSize;

// The usual codec of a T.
template <typename T>
struct Codec;

// The type and the accessor are template arguments, so a specialization for another primitive
// needs no body of its own.
template <typename T, const ObjectType& (*TypeOf)(), auto Get>
struct PrimitiveCodec {
    static const ObjectType& Type() { return TypeOf(); }
    static ObjectValue Write(const T& value) { return ObjectValue(value); }
    static void Read(const ObjectValue& object, T& value) { value = (object.*Get)(); }
};

// Reads null as the default value.
template <typename Inner>
struct Nullable : Inner {
    // Hides the Read of Inner, while Type and Write are inherited. Null leaves the value as it
    // was, so the default comes from the caller passing a fresh one.
    static void Read(const ObjectValue& object, auto& value) {
        if (!object.IsNull()) Inner::Read(object, value);
    }
};

// Also writes an empty list as null.
template <typename Inner>
struct NullIfEmpty : Nullable<Inner> {
    // The pair stays symmetric, because the inherited Read takes null back as an empty list.
    static ObjectValue Write(const auto& list) {
        return list.empty() ? ObjectValue() : Inner::Write(list);
    }
};

template <>
struct Codec<bool> : PrimitiveCodec<bool, ObjectType::Boolean, &ObjectValue::AsBoolean> {};
template <>
struct Codec<int> : PrimitiveCodec<int, ObjectType::Int32, &ObjectValue::AsInt32> {};
template <>
struct Codec<float> : PrimitiveCodec<float, ObjectType::Single, &ObjectValue::AsSingle> {};
// Null and the empty text both read as an empty string, but an empty string is written as a text,
// not as null.
template <>
struct Codec<std::string>
    : Nullable<PrimitiveCodec<std::string, ObjectType::Text, &ObjectValue::AsText>> {};

template <typename T>
struct Codec<std::optional<T>> {
    static const ObjectType& Type() { return Codec<T>::Type(); }
    static ObjectValue Write(const std::optional<T>& value) {
        return value ? Codec<T>::Write(*value) : ObjectValue();
    }
    // Null leaves the optional as passed in, so it has to start out empty. Otherwise emplace makes
    // a default T first, which Read then fills.
    static void Read(const ObjectValue& object, std::optional<T>& value) {
        if (!object.IsNull()) Codec<T>::Read(object, value.emplace());
    }
};

// For a Codec<E> that has a kName. Numbers from 0 to that of Last are read.
template <typename E, E Last>
struct EnumerationCodec {
    static const ObjectType& Type() {
        // Built on the first call and kept for the whole run. Members and GameObjectTypes hold
        // pointers to these types, so Type() has to return the same lasting object each time.
        static const auto kType = ObjectType::Enumeration(Codec<E>::kName, kObjectLibrary);
        return kType;
    }
    static ObjectValue Write(E value) {
        return ObjectValue::Enumerator(Type(), static_cast<int>(value));
    }
    static void Read(const ObjectValue& object, E& value) {
        const int number = object.AsEnumerator(Type());
        // Checked before the cast, so that no E outside its enumerators' span reaches the game. If
        // Last were 7, then 7 would be read, while 8 and -1 would throw.
        if (number < 0 || number > static_cast<int>(Last)) {
            throw FormatError(std::to_string(number) + " is not a " + Type().name);
        }
        value = static_cast<E>(number);
    }
};

template <typename Item>
ObjectValue::Items WriteItems(std::span<const Item> items) {
    ObjectValue::Items objects;
    objects.reserve(items.size());
    for (const Item& item : items) objects.push_back(Codec<Item>::Write(item));
    return objects;
}

template <typename Item>
std::vector<Item> ReadItems(std::span<const ObjectValue> objects) {
    // The length is refused before any item is decoded or stored.
    if (objects.size() > kLongestList) throw FormatError("A list is too long");
    std::vector<Item> items;
    // Each item starts as a default Item, which the codecs that skip null depend on.
    for (const ObjectValue& object : objects) Codec<Item>::Read(object, items.emplace_back());
    return items;
}

template <typename Item>
struct ArrayCodec {
    static const ObjectType& Type() {
        static const auto kType = ObjectType::ArrayOf(Codec<Item>::Type());
        return kType;
    }
    static ObjectValue Write(std::span<const Item> items) { return {Type(), WriteItems(items)}; }
    static void Read(const ObjectValue& object, std::vector<Item>& items) {
        items = ReadItems<Item>(object.PartsOf(Type()));
    }
};

// A list's type wraps the type of an array of the same items. Unlike NullIfEmpty, Write keeps an
// empty list as a list, though Read accepts null too.
template <typename List, typename Item = typename List::value_type>
struct ListCodec {
    static const ObjectType& Type() {
        static const auto kType = ObjectType::ListOver(ArrayCodec<Item>::Type());
        return kType;
    }
    static ObjectValue Write(const List& items) {
        return ObjectValue::List(Type(), WriteItems<Item>(items));
    }
    static void Read(const ObjectValue& object, List& items) {
        // ReadItems gives a vector, from which List is constructed, so a collection class of the
        // game's own works here as well.
        if (!object.IsNull()) items = List(ReadItems<Item>(object.ListItems(Type())));
    }
};

// One member of a record: its name, how it is reached in the C++ value, and its codec.
template <typename MemberCodec, typename Access>
struct Member {
    using Of = MemberCodec;

    const char* name;
    Access access;
    bool isProperty;

    // A property is described under the name that PropertyMember makes of it, a field under its
    // name as it stands.
    ObjectType::Member Describe() const {
        return {isProperty ? platform::PropertyMember(name) : name, &Of::Type()};
    }
};

// With void the member's C++ type picks the codec. Property<CardList>("Cards", ...) names another
// one instead.
template <typename Special, typename T>
using CodecOr = std::conditional_t<std::is_void_v<Special>, Codec<T>, Special>;

template <typename Special = void, typename T, typename Record>
constexpr Member<CodecOr<Special, T>, T Record::*> Property(const char* name, T Record::*access) {
    return {name, access, true};
}

template <typename T, typename Record>
constexpr Member<Codec<T>, T Record::*> Field(const char* name, T Record::*access) {
    return {name, access, false};
}

// For a Codec<T> that has a kName and a tuple kMembers.
template <typename T, ObjectType::Passing Passing = ObjectType::Passing::ByValue>
struct RecordCodec {
    static const ObjectType& Type() {
        static const auto kType = [] {
            std::vector<ObjectType::Member> members;
            // Describing a member calls the Type() of its codec while this static is still being
            // initialized. A record that contained itself, even through a list, would re-enter the
            // initialization, which C++ leaves undefined.
            ForEachMember([&](const auto& member, auto) { members.push_back(member.Describe()); });
            return ObjectType::Record(Codec<T>::kName, kObjectLibrary, Passing, members);
        }();
        return kType;
    }

    static ObjectValue Write(const T& record) {
        ObjectValue::Items parts;
        parts.reserve(Type().members.size());
        ForEachMember([&](const auto& member, auto codec) {
            // std::invoke accepts a pointer to member as well as std::identity. The latter hands
            // over the whole record, for a class that is itself the list.
            parts.push_back(codec.Write(std::invoke(member.access, record)));
        });
        return {Type(), std::move(parts)};
    }

    static void Read(const ObjectValue& object, T& record) {
        // Parts are matched to members by position, not by name. Type, Write and Read stay in step
        // because all three walk kMembers in the same order.
        auto part = object.PartsOf(Type()).begin();
        ForEachMember([&](const auto& member, auto codec) {
            codec.Read(*part++, std::invoke(member.access, record));
        });
    }

private:
    static void ForEachMember(const auto& visit) {
        // The codec travels as an empty object, so that the visitor can call its static functions.
        // The fold over the comma operator runs strictly left to right, which the iterator in Read
        // relies on.
        const auto visitAll = [&]<typename... M>(const M&... member) {
            (visit(member, typename M::Of()), ...);
        };
        std::apply(visitAll, Codec<T>::kMembers);
    }
};

}  // namespace baloot::codecs
