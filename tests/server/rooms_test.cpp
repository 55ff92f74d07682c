/*
 * Runs the room and chat services against a host that the test drives by hand. A test opens
 * connections, says messages that are encoded as on the wire, moves the clock on, and decodes what
 * each connection was sent. Say, Drop and Wait finish by telling the services which connections
 * have ended, so that a service hears of a closing after its own call has returned. Two further
 * fixtures build on the same host: one plays whole sessions of match-making beside squatters, the
 * other shrinks the limits on stored moves.
 */
#include <gmock/gmock.h>

#include "protocol/codec.h"
#include "server/rooms/chat_service.h"
#include "server/rooms/room_service.h"

namespace server {
namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;
using namespace protocol;
using testing::ElementsAre;
using testing::IsEmpty;

// The times are in milliseconds: a dropped player's place lasts 60 s and a room with nobody in it
// 30 s. Match-making in these tests brings together players who ask for these same terms.
constexpr RoomTerms kOptions{.maxPlayers = 4, .playerTtl = 60'000, .roomTtl = 30'000};

// Stands in for the server around the two services. A player's token is its id.
class RoomsTest : public testing::Test, public ServiceHost {
protected:
    explicit RoomsTest(Config settings = {}) : config(std::move(settings)) {}

    void Send(ConnectionId connection, std::string_view message) override {
        // What is sent to a closed connection is lost, but its inbox stays, so a test can still
        // read what came before the closing.
        if (open.contains(connection)) inboxes[connection].emplace_back(message);
    }
    void Close(ConnectionId connection) override {
        // Moves the entry from open to ended, so a second Close of the same connection does
        // nothing. The service is not called from here, since it may be the one that is closing,
        // in the middle of its own work; ReportEnded tells it later.
        if (const auto entry = open.extract(connection)) ended.emplace(connection, entry.mapped());
    }
    // Time stands still unless a test calls Wait, so all that is said between two waits happens at
    // the same moment.
    std::chrono::milliseconds Now() const override { return now; }
    // Always the lowest choice, which makes each run the same.
    std::uint64_t RandomBelow(std::uint64_t /*bound*/) override { return 0; }
    void VerifyRealtimeToken(ConnectionId, std::string playerId, std::string token,
                             TokenAnswer answer) override {
        // Answers before it returns, so a player is in the lobby, or its connection closed, by the
        // end of the Say that entered.
        answer(playerId == token);
    }
    std::string_view AddressOf(ConnectionId connection) const override {
        const auto found = addresses.find(connection);
        // The view points into the map, whose entries are never erased or rewritten, so it stays
        // valid after the connection has closed.
        return found == addresses.end() ? std::string_view() : found->second;
    }
    void SignedIn(ConnectionId /*connection*/, std::string_view /*account*/) override {}

    ConnectionId Open(Service& service) {
        // The connection and its address are recorded before OnOpen, so that the service can
        // already send to it or ask where it comes from. Ids start at 1, which leaves 0 for a
        // connection that a test has not opened yet.
        open[++lastId] = &service;
        addresses[lastId] = source;
        service.OnOpen(lastId);
        return lastId;
    }

    template <typename Message>
    void Say(ConnectionId connection, const Message& message) {
        // Throws if the connection has ended, so a loop that may get its speaker closed must check
        // open first.
        open.at(connection)->OnMessage(connection, Encode(message));
        ReportEnded();
    }

    void Drop(ConnectionId connection) {
        Close(connection);
        ReportEnded();
    }

    // The time counts from the clock's start at zero and must not lie in the past, or the clock
    // would run backwards.
    void WaitUntil(std::chrono::milliseconds time) { Wait(time - now); }

    void Wait(std::chrono::milliseconds time) {
        // The clock jumps in one step and each service ticks once, however long the wait.
        // Deadlines that fall within one wait are all met by that single tick, so a test that
        // needs them apart waits in parts.
        now += time;
        rooms.OnTick();
        chat.OnTick();
        ReportEnded();
    }

    template <typename Message>
    std::vector<Message> Heard(ConnectionId connection) {
        // Decodes the whole inbox afresh and removes nothing: sizes count from the opening of the
        // connection, at(0) is the first such message and back() the latest. Messages of other
        // types are skipped.
        std::vector<Message> heard;
        for (const std::string& bytes : inboxes[connection]) {
            if (auto message = Decode<Message>(bytes)) heard.push_back(*message);
        }
        return heard;
    }

    ConnectionId Enter(const std::string& id) {
        const ConnectionId connection = Open(rooms);
        Say(connection, EnterLobby{id, id});
        return connection;
    }

    ConnectionId Join(const std::string& id, const std::string& name = "",
                      RoomTerms options = kOptions) {
        // Opens a new connection at each call. An empty name asks for match-making, any other for
        // the room of that name.
        const ConnectionId connection = Enter(id);
        Say(connection, JoinRoom{name, options});
        return connection;
    }

    ConnectionId Rejoin(const std::string& id) {
        const ConnectionId connection = Enter(id);
        // The lobby's greeting names the room where the player still has a place, and that name is
        // sent back. The player's former connection may still be open; the service then closes it
        // in favour of this one.
        Say(connection, RejoinRoom{Heard<LobbyEntered>(connection).at(0).heldRoom});
        return connection;
    }

    // Ann is the master of a started room with Bob and Cat.
    void StartGame() {
        ann = Join("ann");
        bob = Join("bob");
        cat = Join("cat");
        // Closing keeps newcomers out, and the move of turn 0 opens the game. Until that move a
        // member who drops is removed; after it the place is kept for a while.
        Say(ann, CloseRoom{});
        Say(ann, OfferMove{.turn = 0});
    }

    // Such as "1 bob ann" for a move of turn 1 that Ann made for Bob.
    std::vector<std::string> Moves(ConnectionId connection) {
        std::vector<std::string> moves;
        for (const Move& move : Heard<Move>(connection)) {
            // Turn 0 is the opening that StartGame sends, so it is left out.
            if (move.turn > 0) {
                moves.push_back(std::to_string(move.turn) + " " + move.seat + " " + move.sender);
            }
        }
        return moves;
    }

    // What has come for the connection since the last call.
    std::vector<std::string> TakeInbox(ConnectionId connection) {
        // Unlike Heard, this empties the inbox, so each message is seen once.
        return std::exchange(inboxes[connection], {});
    }

    std::string HeldRoomOf(const std::string& id) {
        // Empty if the player has no place. Each call enters the lobby on another connection,
        // which does not prolong the place: the tests ask a second before it ends and still find
        // it gone on time.
        return Heard<LobbyEntered>(Enter(id)).at(0).heldRoom;
    }

    // Members are built in this order, and rooms needs config and invitations, as chat needs
    // rooms. The clock and the map of connections come later, so neither service may call its host
    // from its constructor.
    Config config;
    Invitations invitations;
    RoomService rooms{*this, invitations, config};
    ChatService chat{*this, rooms, config.noticeRate};
    std::map<ConnectionId, Service*> open;
    // Where the connections opened from now on come from.
    std::string source = "127.0.0.1";
    ConnectionId ann = 0;
    ConnectionId bob = 0;
    ConnectionId cat = 0;
    std::chrono::milliseconds now{};

private:
    void ReportEnded() {
        // Each entry is taken out before OnClose is called, so it is reported once, and a service
        // may close further connections meanwhile: the loop goes on until none is left.
        while (!ended.empty()) {
            const auto entry = ended.extract(ended.begin());
            entry.mapped()->OnClose(entry.key());
        }
    }

    // Closed connections of which their service has not been told yet.
    std::map<ConnectionId, Service*> ended;
    std::map<ConnectionId, std::vector<std::string>> inboxes;
    std::map<ConnectionId, std::string> addresses;
    ConnectionId lastId = 0;
};

TEST_F(RoomsTest, StrangersMeetOnlyInMatchMakingRoomsOfTheGamesTermsThatCountDown) {
    // The room keeps the terms of whoever made it: guest asks for 4 players, yet late finds no
    // seat beyond the 2.
    Join("host", "friends", {.maxPlayers = 2});
    Join("guest", "friends");
    Join("late", "friends");
    // Duo and shy ask for other terms than kOptions, or to stay unseen, so Ann, who comes next, is
    // not sent to either.
    Join("duo", "", {.maxPlayers = 2});
    Join("shy", "", {.visible = false, .maxPlayers = 4});
    ann = Join("ann");
    Join("bob");
    Say(ann, CloseRoom{});
    Join("cat");
    // Dan comes in the last second of Cat's countdown and gets in. Eve comes as it ends and does
    // not, though two seats are free.
    Wait(MatchMakingCountdown(1) - 1s);
    Join("dan");
    Wait(1s);
    Join("eve");

    EXPECT_THAT(rooms.RoomMates("host"), ElementsAre("host", "guest"));
    EXPECT_THAT(rooms.RoomMates("late"), ElementsAre("late"));
    EXPECT_THAT(rooms.RoomMates("duo"), ElementsAre("duo"));
    EXPECT_THAT(rooms.RoomMates("shy"), ElementsAre("shy"));
    EXPECT_THAT(rooms.RoomMates("ann"), ElementsAre("ann", "bob"));
    EXPECT_THAT(rooms.RoomMates("cat"), ElementsAre("cat", "dan"));
    EXPECT_THAT(rooms.RoomMates("eve"), ElementsAre("eve"));
}

TEST_F(RoomsTest, NoComingOrGoingPutsOffAMatchMakingRoomsCountdownOrItsOpeningDeadline) {
    ann = Join("ann");
    const std::string name = Heard<RoomEntered>(ann).at(0).name;
    Wait(MatchMakingCountdown(2) - 1s);
    bob = Join("bob");
    Say(bob, LeaveRoom{});
    Say(bob, JoinRoom{"", kOptions});
    Say(bob, LeaveRoom{});
    // Cat knows the room's name, but a match-making room is not entered by name, not even while
    // match-making would still send players there.
    cat = Join("cat", name);
    EXPECT_THAT(rooms.RoomMates("ann"), ElementsAre("ann"));
    EXPECT_THAT(rooms.RoomMates("cat"), ElementsAre("cat"));

    // The second player brought the end to a room of two's, counted from the first arrival.
    const ConnectionId dan = Join("dan");
    Wait(1s);
    Join("eve");
    EXPECT_THAT(rooms.RoomMates("ann"), ElementsAre("ann", "dan"));
    EXPECT_THAT(rooms.RoomMates("eve"), ElementsAre("eve"));

    // Ann's own countdown ran from her arrival, and Dan came too late to bring it nearer.
    WaitUntil(MatchMakingCountdown(1) + config.openingDeadline - 1s);
    EXPECT_THAT(rooms.RoomMates("dan"), ElementsAre("ann", "dan"));
    Wait(1s);
    // Nobody closed the room, so at the deadline its master is put out and Dan, who stays, takes
    // the role.
    EXPECT_EQ(Heard<RoomLeft>(ann).size(), 1U);
    EXPECT_THAT(rooms.RoomMates("dan"), ElementsAre("dan"));
    EXPECT_EQ(Heard<Roster>(dan).back().master, "dan");
}

// Ann's master is silent; its role goes to whoever has waited longest, who opens the game. Her
// first such room costs her a short bar, after which match-making sends nobody to her rooms, and
// a second a long one, for her address too.
TEST_F(RoomsTest, ASilentMastersRoleGoesToTheMemberWhoHasWaitedLongestAndARepeatIsBarredLong) {
    // Ann has an address of her own, so that the bar on it does not touch Bob and Cat.
    source = "127.0.0.2";
    ann = Join("ann");
    source = "127.0.0.1";
    bob = Join("bob");
    cat = Join("cat");
    Wait(MatchMakingCountdown(3) + config.openingDeadline - 1s);
    EXPECT_THAT(rooms.RoomMates("bob"), ElementsAre("ann", "bob", "cat"));
    Wait(1s);
    EXPECT_EQ(Heard<RoomLeft>(ann).size(), 1U);
    EXPECT_THAT(rooms.RoomMates("bob"), ElementsAre("bob", "cat"));
    EXPECT_EQ(Heard<Roster>(cat).back().master, "bob");
    Say(bob, CloseRoom{});
    Wait(1s);
    Say(bob, OfferMove{.turn = 0});
    // The first bar is running, so Ann is refused although she asks for no particular room.
    Say(ann, JoinRoom{"", kOptions});
    EXPECT_EQ(Heard<JoinRefused>(ann).size(), 1U);

    // The first bar is over and Ann gets a room, but Dan, who asks at the same moment for the same
    // terms, is not sent there.
    Wait(RoomService::kFirstBar);
    Say(ann, JoinRoom{"", kOptions});
    const ConnectionId dan = Join("dan");
    EXPECT_THAT(rooms.RoomMates("ann"), ElementsAre("ann"));
    EXPECT_THAT(rooms.RoomMates("dan"), ElementsAre("dan"));

    // She may enter another's room, and become its master in her turn.
    Say(ann, LeaveRoom{});
    Say(ann, JoinRoom{"", kOptions});
    const ConnectionId eve = Join("eve");
    EXPECT_THAT(rooms.RoomMates("dan"), ElementsAre("dan", "ann", "eve"));
    Say(dan, LeaveRoom{});
    EXPECT_EQ(Heard<Roster>(eve).back().master, "ann");
    Wait(1s);
    Wait(MatchMakingCountdown(3) + config.openingDeadline);
    // RoomLeft comes for a member's own leaving too: the room lost at the first deadline, the one
    // that she left herself and the one lost now make three.
    EXPECT_EQ(Heard<RoomLeft>(ann).size(), 3U);
    EXPECT_EQ(Heard<Roster>(eve).back().master, "eve");
    Say(eve, CloseRoom{});
    Say(eve, OfferMove{.turn = 0});
    // Half the bar keeps Ann barred for the checks below. Bob and Cat's game was opened, so it
    // outlasts the same wait with both still in it.
    Wait(RoomService::kMatchMakingBar / 2);
    EXPECT_THAT(rooms.RoomMates("cat"), ElementsAre("bob", "cat"));
    EXPECT_THAT(Heard<RoomLeft>(bob), IsEmpty());

    // Neither Ann nor a fresh account of her address makes another room, but either may enter one.
    Say(ann, JoinRoom{"", kOptions});
    // One refusal from the first bar and one now.
    EXPECT_EQ(Heard<JoinRefused>(ann).size(), 2U);
    source = "127.0.0.2";
    EXPECT_EQ(Heard<JoinRefused>(Join("fresh")).size(), 1U);
    source = "127.0.0.1";
    Join("fay");
    Say(ann, JoinRoom{"", kOptions});
    EXPECT_THAT(rooms.RoomMates("fay"), ElementsAre("fay", "ann"));
}

// Every /64 of one /48 goes silent in turn: each in the line gives way sooner than the first, so
// that the honest member still opens the game before its app's patience of 30 s after its own
// countdown runs out.
TEST_F(RoomsTest, SilentMastersOfOneNetworkHandTheRoleOnAndTheNetworkMakesOneRoomAtATime) {
    source = "2001:db8:0:1::/64";
    ann = Join("ann");
    source = "2001:db8:0:2::/64";
    const ConnectionId sam = Join("sam");
    source = "127.0.0.1";
    bob = Join("bob");
    // Nothing has waited yet, so the clock is still at zero and the end of the countdown is also a
    // point in time for WaitUntil.
    const std::chrono::milliseconds ownEnd = MatchMakingCountdown(3);
    WaitUntil(ownEnd + config.openingDeadline);
    EXPECT_EQ(Heard<Roster>(bob).back().master, "sam");
    // Sam gets half the opening deadline rather than a whole one, and then the role passes on to
    // Bob.
    WaitUntil(ownEnd + config.openingDeadline + config.openingDeadline / 2);
    EXPECT_EQ(Heard<RoomLeft>(sam).size(), 1U);
    EXPECT_EQ(Heard<Roster>(bob).back().master, "bob");
    Say(bob, CloseRoom{});
    Say(bob, OfferMove{.turn = 0});

    // The /48 is barred: its next /64 makes one room, and no other while that one is unopened.
    source = "2001:db8:0:3::/64";
    const ConnectionId dan = Join("dan");
    EXPECT_THAT(rooms.RoomMates("dan"), ElementsAre("dan"));
    // Once Dan's countdown has ended nobody is sent to that room, so Eve would need one of her
    // own, which her network may not make yet.
    Wait(MatchMakingCountdown(1));
    source = "2001:db8:0:4::/64";
    const ConnectionId eve = Join("eve");
    EXPECT_EQ(Heard<JoinRefused>(eve).size(), 1U);
    // Opening the game, not merely closing the room, is what frees the network to make its next
    // one.
    Say(dan, CloseRoom{});
    Say(dan, OfferMove{.turn = 0});
    Say(eve, JoinRoom{"", kOptions});
    EXPECT_THAT(rooms.RoomMates("eve"), ElementsAre("eve"));
}

// A master alone held nobody: it makes rooms again at once, but match-making sends nobody there.
TEST_F(RoomsTest, AMasterAloneThatNeverOpenedMakesRoomsThatNobodyIsSentTo) {
    source = "127.0.0.2";
    ann = Join("ann");
    Wait(MatchMakingCountdown(1) + config.openingDeadline);
    EXPECT_EQ(Heard<RoomLeft>(ann).size(), 1U);
    // No wait comes first, unlike for a master who kept others waiting.
    Say(ann, JoinRoom{"", kOptions});
    EXPECT_THAT(rooms.RoomMates("ann"), ElementsAre("ann"));
    source = "127.0.0.1";
    Join("bob");
    EXPECT_THAT(rooms.RoomMates("bob"), ElementsAre("bob"));
}

// An IPv4 /24 is held back as the /48 above, so that a household of the same block still plays.
TEST_F(RoomsTest, AHouseholdBesideASilentMasterOfItsBlockStillPlays) {
    source = "127.0.0.2";
    ann = Join("ann");
    Wait(MatchMakingCountdown(1) + config.openingDeadline);
    EXPECT_EQ(Heard<RoomLeft>(ann).size(), 1U);

    source = "127.0.0.1";
    // A list in braces is evaluated from left to right, so f1 comes first and is the master who
    // closes the room and opens the game below.
    const std::vector<ConnectionId> friends = {Join("f1"), Join("f2"), Join("f3"), Join("f4")};
    EXPECT_THAT(rooms.RoomMates("f1"), ElementsAre("f1", "f2", "f3", "f4"));
    Say(friends[0], CloseRoom{});
    Say(friends[0], OfferMove{.turn = 0});
    Wait(RoomService::kMatchMakingBar / 2);
    EXPECT_THAT(rooms.RoomMates("f4"), ElementsAre("f1", "f2", "f3", "f4"));
    for (const ConnectionId each : friends) EXPECT_THAT(Heard<RoomLeft>(each), IsEmpty());
}

TEST_F(RoomsTest, PrivateAndChallengeRoomsAdmitOnlyTheirPlayers) {
    const std::string host = "00000000000000A1";
    const std::string guest = "00000000000000B2";
    const std::string stranger = "00000000000000C3";
    const std::string hosted = host + "_PRIVATE";
    const std::string challenge = host + "_" + guest + "_1F";
    // The invitation alone does not open the door: guest is refused until host has made the room,
    // and enters afterwards. Stranger is refused both times.
    invitations.Grant(hosted, guest, {host, "127.0.0.1"}, 0s);
    const auto enters = [this](const std::string& id, const std::string& room) {
        const ConnectionId connection = Join(id, room, {.visible = false, .maxPlayers = 4});
        return !Heard<RoomEntered>(connection).empty();
    };

    EXPECT_FALSE(enters(guest, hosted));
    EXPECT_FALSE(enters(stranger, hosted));
    EXPECT_TRUE(enters(host, hosted));
    EXPECT_FALSE(enters(stranger, hosted));
    EXPECT_TRUE(enters(guest, hosted));
    EXPECT_EQ(rooms.RoomMates(guest).size(), 2U);

    EXPECT_FALSE(enters(stranger, challenge));
    // The two players are named in the room's own name, so no invitation is needed and either may
    // come first.
    EXPECT_TRUE(enters(guest, challenge));
    EXPECT_TRUE(enters(host, challenge));
    EXPECT_EQ(rooms.RoomMates(host).size(), 2U);

    // This name has the shape of a challenge, but its parts are unlike the ids above, so it is an
    // ordinary room that anyone may enter.
    EXPECT_TRUE(enters(stranger, "ann_bob_1"));
    EXPECT_TRUE(enters("eve", "ann_bob_1"));
    EXPECT_TRUE(enters(stranger, "load-1"));
}

TEST_F(RoomsTest, EveryPropertyShownAtTheTableIsChecked) {
    struct Case {
        std::string key;
        std::string value;
        bool admitted;
    };
    std::string longest;
    // Twenty-five letters of two bytes each in UTF-8: 50 bytes are admitted, and the case with one
    // letter more is not.
    for (int letters = 0; letters < 25; ++letters) longest += "ب";
    // The suffix s keeps the zero byte in a text; a plain literal would end there and pass as "a".
    // Levels run from 0 to 48, and the spelling counts as well as the number: "007" and "+1" are
    // refused though 7 and 1 are in range. Names made up of blanks or invisible characters count
    // as empty.
    const std::vector<Case> cases = {
        {"UserName", "Guest_1A2B3C4D", true},
        {"UserName", longest, true},
        {"UserName", "عبد الله", true},
        {"UserLvl", "0", true},
        {"UserLvl", "48", true},
        {"AvatarUrl", "", true},
        {"AvatarUrl", "/baloot/avatars/guest/2.png", true},
        {"AvatarUrl", "https://example.com/a.png", true},
        {"Country", "السعودية", true},
        {"UserName", "", false},
        {"UserName", "  ", false},
        {"UserName", longest + "ب", false},
        {"UserName", "a\x1B[2J", false},
        {"UserName", "a\0b"s, false},
        {"UserName", "\xC3", false},
        {"UserName", "a\u202Eb", false},
        {"UserName", "\u200B\u200B", false},
        {"UserName", "\u3000", false},
        {"UserName", "\u061C", false},
        {"AvatarUrl", "\x01", false},
        {"AvatarUrl", "javascript:alert(1)", false},
        {"AvatarUrl", "https://a/\x1B", false},
        {"Country", "a\u202Eb", false},
        {"Country", "\xFF", false},
        {"Country", "a\0b"s, false},
        {"a\x1B", "b", false},
        {"UserLvl", "49", false},
        {"UserLvl", "-1", false},
        {"UserLvl", "", false},
        {"UserLvl", "1.5", false},
        {"UserLvl", "007", false},
        {"UserLvl", "+1", false},
        {"UserLvl", "-99999999999", false},
    };
    for (const Case& test : cases) {
        const ConnectionId connection = Open(rooms);
        Say(connection, EnterLobby{"eve", "eve", {{test.key, test.value}}});
        // A refused property ends the connection, so whether it is still open is the answer. Each
        // case has a fresh connection and starts clean of the one before.
        EXPECT_EQ(open.contains(connection), test.admitted) << test.key << " " << test.value;
    }
}

TEST_F(RoomsTest, WhoeverDropsBeforeTheFirstMoveIsRemoved) {
    ann = Join("ann");
    bob = Join("bob");
    Say(ann, CloseRoom{});
    // The room is closed to newcomers but no move has been made, so Ann's place is not kept.
    Drop(ann);

    const Roster roster = Heard<Roster>(bob).back();
    EXPECT_EQ(roster.master, "bob");
    EXPECT_EQ(roster.players.size(), 1U);
    EXPECT_EQ(HeldRoomOf("ann"), "");
}

TEST_F(RoomsTest, TheMasterIsWhoeverHasBeenConnectedLongest) {
    StartGame();
    Drop(ann);
    // Coming back counts as a new arrival: Ann now stands behind Bob and Cat.
    ann = Rejoin("ann");
    EXPECT_EQ(Heard<Roster>(cat).back().master, "bob");

    // Rejoin runs before the exchange, while Bob's first connection is still open. The service
    // closes that one, and the new one puts Bob last, so the role goes to Cat.
    const ConnectionId replaced = std::exchange(bob, Rejoin("bob"));
    EXPECT_FALSE(open.contains(replaced));
    EXPECT_EQ(Heard<RoomEntered>(bob).back().roster.master, "cat");
}

TEST_F(RoomsTest, OnlyItsPlayerOrElseTheMasterMovesForASeatAndOnlyOnce) {
    StartGame();
    // Refused in turn: Bob for Cat, for a bot and for no seat, as he is not the master; then Ann
    // for Cat, who is connected and moves for herself. Bob's own move counts once, and the bot's
    // seat falls to the master.
    Say(bob, OfferMove{1, "cat"});
    Say(bob, OfferMove{1, "bot"});
    Say(bob, OfferMove{1, ""});
    Say(ann, OfferMove{1, "cat"});
    Say(bob, OfferMove{1, "bob"});
    Say(bob, OfferMove{1, "bob"});
    Say(ann, OfferMove{2, "bot"});
    // With Cat away the master, and not Bob, may move for her. Her own move of turn 3 comes after
    // that one and is ignored.
    Drop(cat);
    Say(bob, OfferMove{3, "cat"});
    Say(ann, OfferMove{3, "cat"});
    cat = Rejoin("cat");
    Say(cat, OfferMove{3, "cat"});

    // Cat's connection is new and was sent the log when she came back, so all three lists agree.
    for (const ConnectionId member : {ann, bob, cat}) {
        EXPECT_THAT(Moves(member), ElementsAre("1 bob bob", "2 bot ann", "3 cat ann"));
    }
}

TEST_F(RoomsTest, TheLogKeepsWhatAnyMemberStillNeeds) {
    StartGame();
    // The third value is the first turn that the sender still needs. Cat said 2, Ann 3 and Bob 4,
    // so the log starts at the least of them, 2, even while Cat is away. Bob's late move of turn 1
    // lies before that and is not among what she is sent.
    Say(cat, OfferMove{2, "cat", 2});
    Drop(cat);
    Say(ann, OfferMove{3, "ann", 3});
    Say(bob, OfferMove{4, "bob", 4});
    Say(bob, OfferMove{1, "bob", 4});

    cat = Rejoin("cat");
    EXPECT_EQ(Heard<RoomEntered>(cat).at(0).firstTurn, 2U);
    EXPECT_THAT(Moves(cat), ElementsAre("2 cat cat", "3 ann ann", "4 bob bob"));
}

TEST_F(RoomsTest, AFloodOfMovesUsesUpOnlyItsSendersAllowance) {
    StartGame();
    const std::string payload(kMaxPayloadBytes, 'x');
    // Each move has a new turn, so none is refused as a repeat and the allowance alone stops Bob.
    for (Turn turn = 1; turn <= 100; ++turn) Say(bob, OfferMove{turn, "bob", 0, payload});
    Say(cat, OfferMove{1, "cat"});

    EXPECT_LE(Moves(ann).size() * payload.size(), config.playerMoveBytes + payload.size());
    // Cat moves in turn 1, as Bob did: turns are counted for each seat, and her allowance is
    // untouched by his flood.
    EXPECT_EQ(Moves(ann).back(), "1 cat cat");
}

// Squatters that never open the room that they make, each a fresh account from the next of 60
// addresses, beside three players behind one address who play match-making as the app does.
class SquatTest : public RoomsTest {
protected:
    // What the app remembers of one player. Home is outside a room, Waiting in a room that still
    // takes players, and Closed in one that waits for its opening move. A wait is measured from
    // the first press after a deal until the next deal, so refusals and lost rooms in between
    // count towards it.
    struct AppLike {
        enum class Step { Home, Waiting, Closed };

        std::string id;
        ConnectionId connection = 0;
        Step step = Step::Home;
        std::chrono::milliseconds pressAt{};
        // Starts true, so that the very first press starts a wait.
        bool dealtSincePress = true;
        std::chrono::milliseconds pressed{};
        std::chrono::milliseconds countdownEnd{};
        std::size_t players = 0;
        bool master = false;
        bool closeSent = false;
        std::chrono::milliseconds closedAt{};
        bool dealSent = false;
        std::chrono::milliseconds longestWait{};
        int deals = 0;
    };

    static constexpr std::chrono::seconds kAppPatience{30};
    static constexpr std::chrono::seconds kPressPause{2};

    void Play(std::string (*squatterAddress)(int), std::chrono::minutes length) {
        source = "127.0.0.1";
        std::vector<AppLike> honest(3);
        for (std::size_t n = 0; n < honest.size(); ++n) {
            honest[n].id = "honest " + std::to_string(n);
            honest[n].connection = Enter(honest[n].id);
        }
        int squatters = 0;
        ConnectionId squatter = 0;
        bool squatting = false;
        for (std::chrono::milliseconds step{}; step < length; step += 100ms) {
            // A squatter comes on a whole second, and only when the last one has lost its room. It
            // acts before the honest players in that step, so it can take the first room.
            if (now.count() % 1000 == 0 && !squatting) {
                // The number is used before it is raised: squatters 0 and 60 share an address, but
                // every account is new.
                source = squatterAddress(squatters % 60);
                squatter = Join("squatter " + std::to_string(++squatters));
                squatting = Heard<RoomEntered>(squatter).size() == 1;
            }
            for (AppLike& player : honest) Act(player);
            Wait(100ms);
            // A squat ends when its room is taken away or when somebody else opens the game there.
            squatting =
                squatting && Heard<RoomLeft>(squatter).empty() && Heard<Move>(squatter).empty();
            for (AppLike& player : honest) Read(player);
        }
        // Shows that the squat kept going; without one the bounds below would say little.
        EXPECT_GT(squatters, 15);
        for (const AppLike& player : honest) {
            // A wait is recorded when a deal comes, so a player who was never dealt would show a
            // longest wait of zero. The number of deals rules that out.
            EXPECT_GE(player.deals, 10) << player.id;
            EXPECT_LE(player.longestWait, 90s) << player.id;
        }
    }

private:
    void GoHome(AppLike& player) {
        player.step = AppLike::Step::Home;
        player.pressAt = now + kPressPause;
    }

    void Read(AppLike& player) {
        // The inbox is taken whole before the loop, since leaving below makes the service send
        // more. Those answers are read in the next step.
        for (const std::string& bytes : TakeInbox(player.connection)) {
            if (const auto entered = Decode<RoomEntered>(bytes)) {
                // Replaces the whole state, so what belongs to one room, such as closeSent and
                // dealSent, starts afresh. What outlasts a room is carried over by name, and a new
                // lasting field must be added here.
                player = {
                    .id = player.id,
                    .connection = player.connection,
                    .step = AppLike::Step::Waiting,
                    .dealtSincePress = player.dealtSincePress,
                    .pressed = player.pressed,
                    .countdownEnd = now + MatchMakingCountdown(entered->roster.players.size()),
                    .players = entered->roster.players.size(),
                    .master = entered->roster.master == player.id,
                    .longestWait = player.longestWait,
                    .deals = player.deals};
            } else if (const auto roster = Decode<Roster>(bytes)) {
                if (roster->players.size() != player.players) {
                    player.players = roster->players.size();
                    // A change of players can bring the end nearer but never put it off, as in the
                    // service.
                    player.countdownEnd =
                        std::min(player.countdownEnd, now + MatchMakingCountdown(player.players));
                }
                player.master = roster->master == player.id;
                if (!roster->open && player.step == AppLike::Step::Waiting) {
                    player.step = AppLike::Step::Closed;
                    player.closedAt = now;
                }
            } else if (Decode<RoomLeft>(bytes) || Decode<JoinRefused>(bytes)) {
                // Also the way home after a deal, since leaving is answered by RoomLeft.
                GoHome(player);
            } else if (const auto move = Decode<Move>(bytes); move && move->turn == 0) {
                player.longestWait = std::max(player.longestWait, now - player.pressed);
                ++player.deals;
                player.dealtSincePress = true;
                Say(player.connection, LeaveRoom{});
            }
        }
    }

    void Act(AppLike& player) {
        using Step = AppLike::Step;
        if (player.step == Step::Home && now >= player.pressAt) {
            // A press after a refusal or a lost room keeps the earlier time, so the wait runs on.
            if (std::exchange(player.dealtSincePress, false)) player.pressed = now;
            // No second press until GoHome sets a new time.
            player.pressAt = std::chrono::milliseconds::max();
            Say(player.connection, JoinRoom{"", kOptions});
        } else if (player.step == Step::Waiting && now >= player.countdownEnd) {
            // The role is tested before the exchange, so a member who becomes master after the
            // countdown's end still sends its one request to close.
            if (player.master && !std::exchange(player.closeSent, true)) {
                Say(player.connection, CloseRoom{});
            }
            if (now >= player.countdownEnd + kAppPatience) Say(player.connection, LeaveRoom{});
        } else if (player.step == Step::Closed) {
            // The master deals a second after the room closed, once. Any member leaves if no deal
            // has come after 30 s.
            if (player.master && now >= player.closedAt + 1s &&
                !std::exchange(player.dealSent, true)) {
                Say(player.connection, OfferMove{.turn = 0});
            }
            if (now >= player.closedAt + kAppPatience) Say(player.connection, LeaveRoom{});
        }
    }
};

TEST_F(SquatTest, PlayersAreDealtWithin90SecondsBesideASquatOverTheAddressesOfTheirBlock) {
    Play([](int n) { return "127.0.0." + std::to_string(2 + n); }, 10min);
}

TEST_F(SquatTest, PlayersAreDealtWithin90SecondsBesideASquatAcrossBlocks) {
    Play([](int n) { return "127.0." + std::to_string(1 + n) + ".1"; }, 10min);
}

TEST_F(SquatTest, PlayersAreDealtWithin90SecondsBesideASquatOverTheSlash64sOfOneSlash48) {
    // Eight /64s take turns, so both they and their /48 come back again and again.
    Play([](int n) { return "2001:db8:0:" + std::to_string(n % 8) + "::/64"; }, 10min);
}

// Small limits for the moves: of a player, of a room and of all rooms.
class RoomMemoryTest : public RoomsTest {
protected:
    static constexpr std::size_t kKibibyte = 1024;
    // Just below a player's 64 KiB, so that a member can have one such move stored but not two.
    static constexpr std::size_t kLarge = 60 * kKibibyte;
    static constexpr std::uint32_t kMinute = 60'000;

    RoomMemoryTest() : RoomsTest(SmallLimits()) {}

    // Static, since it runs before the fixture exists. Two full players fill a room, and three
    // large moves, 180 KiB, still fit in the total of 192.
    static Config SmallLimits() {
        Config config;
        config.playerMoveBytes = 64 * kKibibyte;
        config.roomMoveBytes = 128 * kKibibyte;
        config.totalMoveBytes = 192 * kKibibyte;
        return config;
    }

    static constexpr const char* kStranger = "10.0.0.9";

    // A one-seat room whose player stays connected, holding a large move of its own.
    void HoldLarge(const std::string& id) {
        // The room is named after its player, which keeps it out of match-making.
        const ConnectionId connection =
            Join(id, id, {.maxPlayers = 1, .playerTtl = kMinute, .roomTtl = kMinute});
        Say(connection, CloseRoom{});
        Say(connection, OfferMove{.turn = 0});
        Say(connection, Large(1, id));
    }

    // The moves that the player is sent when it comes back to its room.
    std::vector<std::string> KeptFor(const std::string& id) { return Moves(Rejoin(id)); }

    static OfferMove Medium(Turn turn, const std::string& seat) {
        // Two thirds of 60 KiB is 40 KiB. The needed turn stays 0, so no move is dropped for being
        // out of date.
        return {turn, seat, 0, std::string(kLarge * 2 / 3, 'x')};
    }

    static OfferMove Large(Turn turn, const std::string& seat) {
        return {turn, seat, 0, std::string(kLarge, 'x')};
    }
};

TEST_F(RoomMemoryTest, AMemberAndARoomKeepNoMoreThanTheirShare) {
    StartGame();
    Say(ann, Large(1, "ann"));
    // Ann's second move would make 120 KiB against her 64 and is refused. Bob's brings the room to
    // 120 of 128, so Cat's large one is refused though she has stored nothing, while her 1 KiB
    // still fits.
    Say(ann, Large(2, "ann"));
    Say(bob, Large(3, "bob"));
    Say(cat, Large(4, "cat"));
    Say(cat, OfferMove{5, "cat", 0, std::string(kKibibyte, 'x')});
    EXPECT_THAT(Moves(ann), ElementsAre("1 ann ann", "3 bob bob", "5 cat cat"));
}

TEST_F(RoomMemoryTest, TinyMovesPayForTheirEntries) {
    StartGame();
    for (Turn turn = 1; turn <= 2000; ++turn) Say(bob, OfferMove{turn, "bob"});
    // An empty move is charged for its entry as well. At 128 bytes or more each, fewer than 65,536
    // / 128 = 512 of the 2000 are kept; if payloads alone counted, all would be.
    const std::size_t leastEntry = 128;
    EXPECT_LT(Moves(ann).size(), config.playerMoveBytes / leastEntry);
    EXPECT_GT(Moves(ann).size(), 0U);
}

TEST_F(RoomMemoryTest, TheLargestHolderLosesItsOldestMovesAndItsNewcomerIsRefused) {
    source = kStranger;
    for (const char* id : {"s1", "s2", "s3"}) HoldLarge(id);
    source = "127.0.0.1";
    StartGame();

    // 180 + 40 = 220 KiB passes the total of 192. The stranger's address holds the most, so its
    // oldest move, that of s1, goes and leaves 160.
    Say(ann, Medium(1, "ann"));
    EXPECT_THAT(KeptFor("s1"), IsEmpty());
    EXPECT_THAT(KeptFor("s2"), ElementsAre("1 s2 s2"));

    source = kStranger;
    // 160 + 60 = 220 again, but now the newcomer belongs to the largest holder: its own move is
    // refused and nobody else's goes.
    HoldLarge("s4");
    EXPECT_THAT(KeptFor("s4"), IsEmpty());
    EXPECT_THAT(KeptFor("s3"), ElementsAre("1 s3 s3"));

    // 160 + 40 = 200 still passes the total, so the stranger loses the next oldest, that of s2.
    Say(bob, Medium(2, "bob"));
    EXPECT_THAT(Moves(cat), ElementsAre("1 ann ann", "2 bob bob"));
    EXPECT_THAT(KeptFor("s2"), IsEmpty());
    EXPECT_THAT(KeptFor("s3"), ElementsAre("1 s3 s3"));
}

TEST_F(RoomMemoryTest, AnHonestRoomWhoseMembersDroppedIsKeptWhileTheLargestHolderGoes) {
    StartGame();
    Say(ann, Medium(1, "ann"));
    // Nobody of this room is connected any more and its move is the oldest of all, yet neither
    // makes it the one to go.
    for (const ConnectionId member : {ann, bob, cat}) Drop(member);
    source = kStranger;
    HoldLarge("s1");
    HoldLarge("s2");

    source = "10.0.0.2";
    const ConnectionId dan =
        Join("dan", "pair", {.maxPlayers = 2, .playerTtl = kMinute, .roomTtl = kMinute});
    const ConnectionId eve = Join("eve", "pair");
    Say(dan, CloseRoom{});
    Say(dan, OfferMove{.turn = 0});
    // 40 + 120 + 40 = 200 KiB. The stranger's 120 is the largest share, so s1 pays and Ann's move
    // stays.
    Say(dan, Medium(1, "dan"));
    EXPECT_THAT(Moves(eve), ElementsAre("1 dan dan"));
    EXPECT_THAT(KeptFor("s1"), IsEmpty());
    EXPECT_THAT(KeptFor("s2"), ElementsAre("1 s2 s2"));
    EXPECT_THAT(KeptFor("ann"), ElementsAre("1 ann ann"));
}

TEST_F(RoomsTest, NoPlaceNorRoomWithNobodyInItOutlastsTheRejoinWindow) {
    // Both rooms ask for an hour, so what ends them at the rejoin window is the server's own
    // limit.
    constexpr std::uint32_t kHour = 3'600'000;
    const ConnectionId lone =
        Join("lone", "solo", {.maxPlayers = 1, .playerTtl = kHour, .roomTtl = kHour});
    Say(lone, CloseRoom{});
    Say(lone, OfferMove{.turn = 0});
    Drop(lone);
    ann = Join("ann", "table", {.maxPlayers = 2, .playerTtl = kHour, .roomTtl = kHour});
    bob = Join("bob", "table");
    Say(ann, CloseRoom{});
    Say(ann, OfferMove{.turn = 0});
    // Ann stays, so this tests one place in a living room, while lone's tests a room with nobody
    // in it.
    Drop(bob);

    Wait(config.rejoinWindow - 1s);
    EXPECT_NE(HeldRoomOf("lone"), "");
    EXPECT_NE(HeldRoomOf("bob"), "");
    Wait(1s);
    EXPECT_EQ(HeldRoomOf("lone"), "");
    EXPECT_EQ(HeldRoomOf("bob"), "");
}

TEST_F(RoomsTest, PlacesAndRoomsLastForTheirTimeToLive) {
    StartGame();
    Drop(cat);
    // A place lasts 60 s after its player dropped, while Ann and Bob keep the room alive.
    Wait(59s);
    EXPECT_NE(HeldRoomOf("cat"), "");
    Wait(1s);
    EXPECT_EQ(HeldRoomOf("cat"), "");

    Drop(ann);
    Drop(bob);
    // With nobody left, the room's own 30 s decide, though the places in it had 60.
    Wait(29s);
    EXPECT_NE(HeldRoomOf("ann"), "");
    Wait(1s);
    EXPECT_EQ(Heard<JoinRefused>(Rejoin("ann")).size(), 1U);
}

TEST_F(RoomsTest, ASilentMemberLosesItsTurnOnlyWhenTheRoomStandsStill) {
    StartGame();
    Wait(kRoomPatience - 1s);
    Say(cat, ReportSilence{"bob"});
    EXPECT_TRUE(open.contains(bob));

    Wait(1s);
    // The move is stored and passed on, but a leap to turn 9 does not count as the room moving on,
    // so the report still gets Bob disconnected.
    Say(bob, OfferMove{9, "bob"});
    Say(cat, ReportSilence{"bob"});
    EXPECT_FALSE(open.contains(bob));

    Rejoin("bob");
    // Bob is back, yet the master may still make the one turn that he was silent for. Turn 2 is
    // Bob's own again, so that move is refused.
    Say(ann, OfferMove{1, "bob"});
    Say(ann, OfferMove{2, "bob"});
    EXPECT_THAT(Moves(cat), ElementsAre("9 bob bob", "1 bob ann"));
}

TEST_F(RoomsTest, AConnectionThatBreaksARuleIsClosed) {
    const auto endsAfter = [this](ConnectionId connection, const auto& message) {
        Say(connection, message);
        return !open.contains(connection);
    };
    StartGame();
    const std::string tooLong(kMaxPayloadBytes + 1, 'x');
    // In order: a wrong token, a property that claims another player's id, a join before entering
    // the lobby, a wrong token for the chat, a room for nobody, and a move and a notice one byte
    // too long.
    EXPECT_TRUE(endsAfter(Open(rooms), EnterLobby{"ann", "guess"}));
    EXPECT_TRUE(endsAfter(Open(rooms), EnterLobby{"eve", "eve", {{"UserId", "ann"}}}));
    EXPECT_TRUE(endsAfter(Open(rooms), JoinRoom{"", kOptions}));
    EXPECT_TRUE(endsAfter(Open(chat), EnterChat{"ann", "guess"}));
    EXPECT_TRUE(endsAfter(Enter("eve"), JoinRoom{"", {.maxPlayers = 0}}));
    EXPECT_TRUE(endsAfter(bob, OfferMove{1, "bob", 0, tooLong}));
    EXPECT_TRUE(endsAfter(cat, PostNotice{1, tooLong}));

    // Whoever broke a rule is gone, and Ann, who shared a room with two of them, is not.
    EXPECT_THAT(open, ElementsAre(testing::Key(ann)));
}

TEST_F(RoomsTest, WhoeverFloodsTheOthersIsDisconnectedAndOnlyThatOne) {
    StartGame();
    const ConnectionId talker = Open(chat);
    Say(talker, EnterChat{"bob", "bob"});
    // A master answers three players who came back at once, four times each, then goes on.
    for (int round = 0; round < 4; ++round) {
        for (int answer = 0; answer < 3; ++answer)
            Say(ann, PostNotice{1, std::string(16'384, 's')});
        // Each round is 3 x 16,384 = 49,152 bytes at once. The pauses let the allowance recover,
        // so this honest peak and the steady minute after it pass.
        Wait(2s);
    }
    for (int second = 0; second < 60; ++second) {
        Say(ann, PostNotice{1, std::string(4096, 's')});
        Say(talker, PostLine{"table", std::string(kMaxChatLineBytes, 'c')});
        Wait(1s);
    }
    EXPECT_TRUE(open.contains(ann));
    EXPECT_TRUE(open.contains(talker));

    const std::string flood(kMaxPayloadBytes, 'x');
    // Stops as soon as Cat is closed, because Say throws for a connection that has ended. No time
    // passes here, so the allowance does not refill.
    for (int notice = 0; notice < 10 && open.contains(cat); ++notice) {
        Say(cat, PostNotice{1, flood});
    }
    for (int line = 0; line < 2000 && open.contains(talker); ++line) {
        Say(talker, PostLine{"table", std::string(kMaxChatLineBytes, 'c')});
    }
    EXPECT_FALSE(open.contains(cat));
    EXPECT_FALSE(open.contains(talker));
    EXPECT_TRUE(open.contains(ann) && open.contains(bob));
    const auto fromCat = [](const Notice& notice) { return notice.sender == "cat"; };
    // What reached Bob from Cat is at most one burst: the notice that went beyond it was not
    // passed on.
    EXPECT_LE(std::ranges::count_if(Heard<Notice>(bob), fromCat) * flood.size(),
              config.noticeRate.burst);
}

TEST_F(RoomsTest, OnlyARoomsMembersReadOrWriteItsChat) {
    const auto follow = [this](const std::string& id) {
        const ConnectionId connection = Open(chat);
        Say(connection, EnterChat{id, id});
        Say(connection, FollowChannel{"table"});
        return connection;
    };
    StartGame();
    // Ann's room is closed, so Eve gets another.
    Join("eve");
    const ConnectionId member = follow("bob");
    const ConnectionId leaver = follow("cat");
    const ConnectionId neighbour = follow("eve");
    // Cat leaves after she began to follow: membership counts when a line is posted, not when the
    // channel was followed.
    Say(cat, LeaveRoom{});

    Say(leaver, PostLine{"table", "0:1"});
    Say(neighbour, PostLine{"table", "0:2"});
    Say(member, PostLine{"table", "0:3"});

    const auto from = [](const char* id) { return testing::Field(&ChatLine::sender, id); };
    EXPECT_THAT(Heard<ChatLine>(member), ElementsAre(from("bob")));
    // Eve follows a channel of the same name, but it is that of her own room, so neither side
    // reads the other's line.
    EXPECT_THAT(Heard<ChatLine>(neighbour), ElementsAre(from("eve")));
    EXPECT_THAT(Heard<ChatLine>(leaver), IsEmpty());

    // A line that could garble the others' screens ends its sender's connection, and only that.
    const ConnectionId reader = follow("ann");
    for (const std::string& bad : {"a\u202Eb"s, "\xC3"s, "a\0b"s, "\x1B[2J"s}) {
        // Bob needs a fresh connection for each text, since the one before was closed.
        const ConnectionId sender = follow("bob");
        Say(sender, PostLine{"table", bad});
        EXPECT_FALSE(open.contains(sender)) << testing::PrintToString(bad);
    }
    // Ann began to follow after Bob's good line, so an empty list also shows that earlier lines
    // are not repeated to a late reader.
    EXPECT_THAT(Heard<ChatLine>(reader), IsEmpty());
    EXPECT_TRUE(open.contains(reader));
}

}  // namespace
}  // namespace server
