/*
 * Turns a message between players into bytes and back, by way of an object graph whose root is a
 * record of six members. ConvertToByte builds the graph and pads it; GetFromByte reads it against
 * the known types, and the message's parameter then decides how its value is read.
 */
#include "services/online/server_data.h"

#include <algorithm>
#include <bit>

#include "platform/objects/object_reader.h"
#include "platform/objects/object_writer.h"
#include "services/saved_game/game_objects.h"

namespace baloot {
namespace {

using platform::ObjectType;
using platform::ObjectValue;

constexpr std::size_t kSmallestBuffer = 256;

// Indexes the parts of a message, so the order must match the members in MessageType and the
// values that ConvertToByte lists.
enum Member { kParameter, kNetworkIndex, kPartnerMove, kMovesOver, kMoves, kValue };

const ObjectType& ParameterType() {
    // Created on first use and kept until the program ends, because MessageType holds its address.
    static const ObjectType kType =
        ObjectType::Enumeration("Baloot.NetworkManager+Parameter", kObjectLibrary);
    return kType;
}

const ObjectType& MessageType() {
    using platform::PropertyMember;
    static const ObjectType kType = ObjectType::Record(
        "Baloot.NetworkManager+ServerData", kObjectLibrary, ObjectType::Passing::ByReference,
        {{PropertyMember("parameter"), &ParameterType()},
         {PropertyMember("networkIndex"), &ObjectType::Any()},
         {PropertyMember("partnerMove"), &ObjectType::Any()},
         {PropertyMember("movesOver"), &ObjectType::Any()},
         {PropertyMember("moves"), &ObjectType::Any()},
         {PropertyMember("value"), &ObjectType::Any()}});
    return kType;
}

struct ValueWriter {
    ObjectValue operator()(std::monostate /*none*/) const { return {}; }
    // For a deck or a text the plain overload wins over the generic one below, so neither goes
    // through ToObject.
    ObjectValue operator()(const CardsCollection& deck) const { return DeckToObject(deck); }
    ObjectValue operator()(const std::string& text) const { return ObjectValue(text); }
    ObjectValue operator()(const auto& value) const { return ToObject(value); }
};

ServerData::Value ReadValue(Parameter parameter, const ObjectValue& value) {
    // The sender must set the parameter that fits its value, as nothing else selects the reader. A
    // number outside these cases reaches the throw, and GetFromByte returns nothing.
    switch (parameter) {
        case Parameter::SHUFFLEDDECK:
            return ReadDeck(value);
        case Parameter::BIDTYPE:
            return ReadBid(value);
        case Parameter::PLAYACTION:
            return ReadPlayAction(value);
        case Parameter::GAMESTATE:
            return ReadGameState(value);
        case Parameter::REQUESTS:
        case Parameter::RELOAD:
            return value.AsText();
    }
    throw platform::FormatError("Unknown kind of message");
}

ServerData ReadMessage(std::string_view bytes) {
    std::vector<const ObjectType*> knownTypes{&MessageType()};
    std::ranges::copy(GameObjectTypes(), std::back_inserter(knownTypes));
    const ObjectValue root = platform::ReadObjectGraph(
        {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, knownTypes);
    const auto members = root.PartsOf(MessageType());

    ServerData message{
        .parameter = static_cast<Parameter>(members[kParameter].AsEnumerator(ParameterType())),
        .movesOver = members[kMovesOver].AsBoolean(),
        .moves = members[kMoves].AsInt32()};
    // A null index stays unset, so a missing one differs from 0.
    if (!members[kNetworkIndex].IsNull()) message.networkIndex = members[kNetworkIndex].AsInt32();
    message.value = ReadValue(message.parameter, members[kValue]);
    return message;
}

}  // namespace

std::string ConvertToByte(const ServerData& message) {
    const ObjectValue root(
        MessageType(),
        {ObjectValue::Enumerator(ParameterType(), static_cast<int>(message.parameter)),
         message.networkIndex ? ObjectValue(*message.networkIndex) : ObjectValue(), ObjectValue(),
         ObjectValue(message.movesOver), ObjectValue(message.moves),
         std::visit(ValueWriter{}, message.value)});
    const std::vector<std::uint8_t> graph = platform::WriteObjectGraph(root);

    // The whole of a buffer that doubles whenever it is full.
    std::string bytes(graph.begin(), graph.end());
    // A graph of 100 bytes grows to 256 and one of 300 to 512, while 512 stays as it is. The added
    // bytes are zeros, so reading has to accept them after the graph.
    bytes.resize(std::bit_ceil(std::max(bytes.size(), kSmallestBuffer)));
    return bytes;
}

std::optional<ServerData> GetFromByte(std::string_view bytes) {
    try {
        return ReadMessage(bytes);
    } catch (const platform::FormatError&) {
        // Only format errors become an empty result; other exceptions pass on to the caller.
        return std::nullopt;
    }
}

}  // namespace baloot
