#pragma once

#include <span>

#include "core/flow/game_state.h"
#include "core/rules/play_action.h"
#include "platform/objects/object_value.h"

// The game's values in the binary object format, for the saved game and for move messages.
namespace baloot {

// The library that the format names as the home of the game's types.
inline constexpr char kObjectLibrary[] =
    "Baloot, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// The types of the four kinds of value below, for platform::ReadObjectGraph.
std::span<const platform::ObjectType* const> GameObjectTypes();

platform::ObjectValue ToObject(const GameState& state);
platform::ObjectValue ToObject(const PlayAction& action);
platform::ObjectValue ToObject(BidType bid);
platform::ObjectValue DeckToObject(const CardsCollection& deck);

// Each throws platform::FormatError for a value of another type, and for one that no game can
// produce: an unknown enumerator, a seat out of range, a deck that is not 32 distinct cards.
GameState ReadGameState(const platform::ObjectValue& value);
PlayAction ReadPlayAction(const platform::ObjectValue& value);
BidType ReadBid(const platform::ObjectValue& value);
CardsCollection ReadDeck(const platform::ObjectValue& value);

}  // namespace baloot
