/*
 * Lays out each type of the game as named members for the codecs and offers conversions for a
 * state, an action, a bid and a deck. Writing goes straight through the codec. Reading first
 * decodes, which checks the ranges of enumerators and the lengths of lists, and then, except for a
 * bid, passes the finished value to a plausibility check. A layout comes after the layouts it
 * uses, since a specialization has to be declared before the first use that would instantiate it.
 */
#include "services/saved_game/game_objects.h"

#include <algorithm>
#include <array>

#include "services/saved_game/codecs.h"
#include "services/saved_game/plausibility.h"

// The names and the order of all members are part of the format.
namespace baloot::codecs {

// For CardsCollection, Hand and Trick. The other records keep RecordCodec's default, ByValue.
constexpr auto kByReference = ObjectType::Passing::ByReference;

// Enumerators are stored by number, so inserting one in the middle changes the meaning of stored
// values. The second argument is the highest number that is read: an enumerator added after Ace
// would be written but refused on reading until this bound moves too.
template <>
struct Codec<CardType> : EnumerationCodec<CardType, CardType::Ace> {
    static constexpr auto kName = "Baloot.CardType";
};

template <>
struct Codec<CardSuit> : EnumerationCodec<CardSuit, CardSuit::Spades> {
    static constexpr auto kName = "Baloot.CardSuit";
};

// The bound is NONE itself, so a position that names no player survives being written and read.
template <>
struct Codec<PlayerPosition> : EnumerationCodec<PlayerPosition, PlayerPosition::NONE> {
    static constexpr auto kName = "Baloot.PlayerPosition";
};

template <>
struct Codec<ContractType> : EnumerationCodec<ContractType, ContractType::ALLTRUMP> {
    static constexpr auto kName = "Baloot.ContractType";
};

// Used as a member's codec and also alone, through ToObject(BidType) and ReadBid.
template <>
struct Codec<BidType> : EnumerationCodec<BidType, BidType::NOBID> {
    static constexpr auto kName = "Baloot.BidType";
};

template <>
struct Codec<ProjectType> : EnumerationCodec<ProjectType, ProjectType::Project_400> {
    static constexpr auto kName = "Baloot.ProjectType";
};

template <>
struct Codec<PlayerStates> : EnumerationCodec<PlayerStates, PlayerStates::SYNCING> {
    static constexpr auto kName = "Baloot.GameState+PlayerStates";
};

// Type and Suit pass through enumeration codecs when they are read, so a card with a number beyond
// Ace or Spades throws before it joins any collection.
template <>
struct Codec<Card> : RecordCodec<Card> {
    static constexpr auto kName = "Baloot.Card";
    static constexpr std::tuple kMembers{
        Property("Type", &Card::Type),
        Property("Suit", &Card::Suit),
    };
};

using CardList = ListCodec<CardsCollection>;

// A second form for a CardsCollection: a queue over an array of cards, where the usual codec gives
// a record holding a list. It applies where it is named, which is GameState's CardDeck,
// DeckToObject and ReadDeck. It does not handle null itself, so CardDeck wraps it in NullIfEmpty.
struct CardQueue {
    static const ObjectType& Type() {
        static const auto kType = ObjectType::QueueOver(ArrayCodec<Card>::Type());
        return kType;
    }
    static ObjectValue Write(const CardsCollection& cards) {
        return ObjectValue::Queue(Type(), WriteItems<Card>(cards));
    }
    static void Read(const ObjectValue& object, CardsCollection& cards) {
        // Replaces what the collection held. ReadItems has by then refused more cards than a deck
        // has.
        cards = CardsCollection(ReadItems<Card>(object.QueueItems(Type())));
    }
};

// The cards of a collection, a hand or a trick.
constexpr Member<CardList, std::identity> kOwnCards{"cards", {}, false};

// A null collection reads as an empty one. An empty collection is still written as a record with
// an empty list, because Nullable changes reading alone.
template <>
struct Codec<CardsCollection> : Nullable<RecordCodec<CardsCollection, kByReference>> {
    static constexpr auto kName = "Baloot.CardsCollection";
    static constexpr std::tuple kMembers{kOwnCards};
};

// The cards are reached through the hand itself, as its CardsCollection part. Reading them assigns
// that part and leaves the flag alone, which the next member then fills.
template <>
struct Codec<Hand> : RecordCodec<Hand, kByReference> {
    static constexpr auto kName = "Baloot.Hand";
    static constexpr std::tuple kMembers{
        kOwnCards,
        Field("isFirstCardOfBalootPlayed", &Hand::isFirstCardOfBalootPlayed),
    };
};

// Type and Write come from ArrayCodec, whose Write takes a span and so accepts the fixed array.
// Its Read fills a vector, which cannot stand for a container of fixed size, hence the one here.
template <>
struct Codec<PerSeat<Hand>> : ArrayCodec<Hand> {
    static void Read(const ObjectValue& object, PerSeat<Hand>& hands) {
        const std::vector<Hand> read = ReadItems<Hand>(object.PartsOf(Type()));
        // Has to come before the copy, which runs for the length of `read`: five hands would be
        // written past the end of the array, and three would leave a seat with its old hand.
        if (read.size() != hands.size()) throw FormatError("There are not four hands");
        std::ranges::copy(read, hands.begin());
    }
};

template <>
struct Codec<Contract> : RecordCodec<Contract> {
    static constexpr auto kName = "Baloot.Contract";
    // Property gets just a name and a pointer to member. The member's C++ type picks the codec, so
    // changing that type in game_objects.h changes the stored format, even if this table stays as
    // it is.
    static constexpr std::tuple kMembers{
        Property("IsAvailable", &Contract::IsAvailable),
        Property("Type", &Contract::Type),
        Property("OriginalBidder", &Contract::OriginalBidder),
        Property("BidChallenger", &Contract::BidChallenger),
        Property("IsDoubled", &Contract::IsDoubled),
        Property("IsThree", &Contract::IsThree),
        Property("IsFour", &Contract::IsFour),
        Property("IsGahwa", &Contract::IsGahwa),
        Property("IsLocked", &Contract::IsLocked),
        Property("PlayerPriority", &Contract::PlayerPriority),
        Property("IsFirstRound", &Contract::IsFirstRound),
    };
};

// Like a hand, a trick is its own list of cards, and its other members follow after them.
template <>
struct Codec<Trick> : RecordCodec<Trick, kByReference> {
    static constexpr auto kName = "Baloot.Trick";
    static constexpr std::tuple kMembers{
        kOwnCards,
        Property("Contract", &Trick::Contract),
        Property("FirstPlayer", &Trick::FirstPlayer),
    };
};

template <>
struct Codec<Project> : RecordCodec<Project> {
    static constexpr auto kName = "Baloot.Project";
    // Cards names CardList, so the list of cards stands directly in the project, without the
    // record that the usual codec of a CardsCollection would put around it. Null reads as no
    // cards.
    static constexpr std::tuple kMembers{
        Property("ProjectType", &Project::ProjectType),
        Property("ToCardType", &Project::ToCardType),
        Property("CardSuit", &Project::CardSuit),
        Property<CardList>("Cards", &Project::Cards),
    };
};

// No projects are written as an empty list, and null reads as none.
template <>
struct Codec<ProjectList> : ListCodec<ProjectList> {};

template <>
struct Codec<PlayAction> : RecordCodec<PlayAction> {
    static constexpr auto kName = "Baloot.PlayAction";
    // Projects is a field and so keeps its plain name in the object. The others are properties,
    // whose names go through PropertyMember. Turning one kind into the other would change the
    // format.
    static constexpr std::tuple kMembers{
        Field("Projects", &PlayAction::Projects),
        Property("Card", &PlayAction::Card),
        Property("AnnounceBeloteIfAvailable", &PlayAction::AnnounceBeloteIfAvailable),
        Property("Baloot", &PlayAction::Baloot),
        Property("TurnNumber", &PlayAction::TurnNumber),
        Property("TrickNumber", &PlayAction::TrickNumber),
    };
};

template <>
struct Codec<DealResult> : RecordCodec<DealResult> {
    static constexpr auto kName = "Baloot.DealResult";
    // In the project points and texts EastWest comes before SouthNorth, the reverse of the pairs
    // above. Parts are read by position, so lining these up with the rest would swap the two
    // teams' values in objects that are already stored.
    static constexpr std::tuple kMembers{
        Property("DealPlayed", &DealResult::DealPlayed),
        Property("Contract", &DealResult::Contract),
        Property("SouthNorthPoints", &DealResult::SouthNorthPoints),
        Property("EastWestPoints", &DealResult::EastWestPoints),
        Property("SouthNorthMultiplePoints", &DealResult::SouthNorthMultiplePoints),
        Property("EastWestMultiplePoints", &DealResult::EastWestMultiplePoints),
        Property("SouthNorthScore", &DealResult::SouthNorthScore),
        Property("EastWestScore", &DealResult::EastWestScore),
        Property("SouthNorthRoundPoints", &DealResult::SouthNorthRoundPoints),
        Property("EastWestRoundPoints", &DealResult::EastWestRoundPoints),
        Property("SouthNorthFloorPoints", &DealResult::SouthNorthFloorPoints),
        Property("EastWestFloorPoints", &DealResult::EastWestFloorPoints),
        Property("SouthNorthAllHandsPoints", &DealResult::SouthNorthAllHandsPoints),
        Property("EastWestAllHandsPoints", &DealResult::EastWestAllHandsPoints),
        Property("HangingPoints", &DealResult::HangingPoints),
        Property("SouthNorthBalootPoints", &DealResult::SouthNorthBalootPoints),
        Property("EastWestBalootPoints", &DealResult::EastWestBalootPoints),
        Property("ContractNotKept", &DealResult::ContractNotKept),
        Property("EastWestProjectPoints", &DealResult::EastWestProjectPoints),
        Property("SouthNorthProjectPoints", &DealResult::SouthNorthProjectPoints),
        Property("EastWestProjectTexts", &DealResult::EastWestProjectTexts),
        Property("SouthNorthProjectTexts", &DealResult::SouthNorthProjectTexts),
        Property("NoTricksForOneOfTheTeams", &DealResult::NoTricksForOneOfTheTeams),
        Property("SouthNorthTeamTakesLastHand", &DealResult::SouthNorthTeamTakesLastHand),
    };
};

template <>
struct Codec<BotProfileManager> : RecordCodec<BotProfileManager> {
    static constexpr auto kName = "Baloot.BotProfileManager";
    static constexpr std::tuple kMembers{
        Property("Id", &BotProfileManager::Id),
        Property("Name", &BotProfileManager::Name),
        Property("Level", &BotProfileManager::Level),
        Property("AvatarUrl", &BotProfileManager::AvatarUrl),
    };
};

// Covers the vectors among the members of GameState below. An empty vector is written as null and
// read back as empty, so the two cannot be told apart after a round trip. ArrayCodec's limit on
// the length holds here too.
template <typename Item>
struct Codec<std::vector<Item>> : NullIfEmpty<ArrayCodec<Item>> {};

template <>
struct Codec<GameState> : RecordCodec<GameState> {
    static constexpr auto kName = "Baloot.GameState";
    // CardDeck overrides the usual codec: a deck with cards becomes a queue, an empty one null. A
    // member that is added, removed or moved changes Type(), against which stored objects are
    // read, and shifts the position of the parts after it.
    static constexpr std::tuple kMembers{
        Property("RequestId", &GameState::RequestId),
        Property("PlayerState", &GameState::PlayerState),
        Property("CurrentContract", &GameState::CurrentContract),
        Property("PlayerCards", &GameState::PlayerCards),
        Property<NullIfEmpty<CardQueue>>("CardDeck", &GameState::CardDeck),
        Property("CurrentTrick", &GameState::CurrentTrick),
        Property("CurrentPlayer", &GameState::CurrentPlayer),
        Property("DealResult", &GameState::DealResult),
        Property("IsFirstCardOfBalootPlayed", &GameState::IsFirstCardOfBalootPlayed),
        Property("SouthNorthBaloot", &GameState::SouthNorthBaloot),
        Property("EastWestBaloot", &GameState::EastWestBaloot),
        Property("SouthNorthProjects", &GameState::SouthNorthProjects),
        Property("EastWestProjects", &GameState::EastWestProjects),
        Property("SouthProjects", &GameState::SouthProjects),
        Property("NorthProjects", &GameState::NorthProjects),
        Property("EastProjects", &GameState::EastProjects),
        Property("WestProjects", &GameState::WestProjects),
        Property("CurrentTrickNumber", &GameState::CurrentTrickNumber),
        Property("CurrentTurnNumber", &GameState::CurrentTurnNumber),
        Property("SouthNorthFinalScore", &GameState::SouthNorthFinalScore),
        Property("EastWestFinalScore", &GameState::EastWestFinalScore),
        Property("SouthNorthCurrentScore", &GameState::SouthNorthCurrentScore),
        Property("EastWestCurrentScore", &GameState::EastWestCurrentScore),
        Property("DealNumber", &GameState::DealNumber),
        Property("FirstPlayer", &GameState::FirstPlayer),
        Property("SenderIndex", &GameState::SenderIndex),
        Property("ChatChannel", &GameState::ChatChannel),
        Property("SeatingOrder", &GameState::SeatingOrder),
        Property("BotProfiles", &GameState::BotProfiles),
        Property("PassesLeft", &GameState::PassesLeft),
        Property("ChooseHokomMode", &GameState::ChooseHokomMode),
        Property("IsFirstRound", &GameState::IsFirstRound),
        Property("IsDoubleAllowed", &GameState::IsDoubleAllowed),
        Property("IsDoubleOffered", &GameState::IsDoubleOffered),
        Property("TimeMachineDuration", &GameState::TimeMachineDuration),
        Property("SouthNorthPlayersCardsTaken", &GameState::SouthNorthPlayersCardsTaken),
        Property("EastWestPlayersCardsTaken", &GameState::EastWestPlayersCardsTaken),
    };
};

}  // namespace baloot::codecs

namespace baloot {
namespace {

using codecs::Codec;
using platform::ObjectValue;

// The braces give the codec a fresh default value, which null parts then leave as it is. `Of` is
// the usual codec unless the caller names another, as ReadDeck does. A FormatError passes through
// to the caller, who then gets no half-read value.
template <typename T, typename Of = Codec<T>>
T Read(const ObjectValue& object) {
    T value{};
    Of::Read(object, value);
    return value;
}

}  // namespace

std::span<const platform::ObjectType* const> GameObjectTypes() {
    // One type for each kind of value that the functions below write or read on its own. The types
    // they contain are reached through them. The array is static because the returned span merely
    // points into it.
    static const std::array kTypes = {&Codec<GameState>::Type(), &Codec<PlayAction>::Type(),
                                      &Codec<BidType>::Type(), &codecs::CardQueue::Type()};
    return kTypes;
}

// Writes the state as it is. CheckPlausible is applied on the way back, so a state that it would
// refuse can still be written here.
ObjectValue ToObject(const GameState& state) {
    return Codec<GameState>::Write(state);
}

ObjectValue ToObject(const PlayAction& action) {
    return Codec<PlayAction>::Write(action);
}

ObjectValue ToObject(BidType bid) {
    return Codec<BidType>::Write(bid);
}

// A name of its own marks that the deck becomes a queue, not the record of a CardsCollection. An
// empty deck gives an empty queue here, whereas as a member of GameState it gives null.
ObjectValue DeckToObject(const CardsCollection& deck) {
    return codecs::CardQueue::Write(deck);
}

GameState ReadGameState(const ObjectValue& value) {
    auto state = Read<GameState>(value);
    // The codecs judge one enumerator or list at a time. This check gets the finished state, so it
    // has to come after the whole read.
    CheckPlausible(state);
    return state;
}

PlayAction ReadPlayAction(const ObjectValue& value) {
    auto action = Read<PlayAction>(value);
    CheckPlausible(action);
    return action;
}

// The enumeration codec does all the checking here: numbers from 0 up to that of NOBID are taken,
// and others throw FormatError.
BidType ReadBid(const ObjectValue& value) {
    return Read<BidType>(value);
}

CardsCollection ReadDeck(const ObjectValue& value) {
    const auto deck = Read<CardsCollection, codecs::CardQueue>(value);
    // The codec accepts any number of cards up to a full deck, which suits a deck in mid-game. A
    // deck that is read alone goes through this further check.
    CheckWholeDeck(deck);
    return deck;
}

}  // namespace baloot
