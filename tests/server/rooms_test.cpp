#include <gmock/gmock.h>

#include "protocol/codec.h"
#include "server/rooms/chat_service.h"
#include "server/rooms/room_service.h"

namespace server {
namespace {

using namespace std::chrono_literals;
using namespace protocol;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr RoomTerms kOptions{.maxPlayers = 4, .playerTtl = 60'000, .roomTtl = 30'000};

// Stands in for the server around the two services. A player's token is its id.
class RoomsTest : public testing::Test, public ServiceHost {
protected:
    void Send(ConnectionId connection, std::string_view message) override {
        if (open.contains(connection)) inboxes[connection].emplace_back(message);
    }
    void Close(ConnectionId connection) override {
        if (const auto entry = open.extract(connection)) ended.emplace(connection, entry.mapped());
    }
    std::chrono::milliseconds Now() const override { return now; }
    std::uint64_t RandomBelow(std::uint64_t /*bound*/) override { return 0; }
    bool VerifyRealtimeToken(std::string_view playerId, std::string_view token) override {
        return playerId == token;
    }
    std::string_view AddressOf(ConnectionId /*connection*/) const override { return "127.0.0.1"; }
    void SignedIn(ConnectionId /*connection*/) override {}

    ConnectionId Open(Service& service) {
        open[++lastId] = &service;
        service.OnOpen(lastId);
        return lastId;
    }

    template <typename Message>
    void Say(ConnectionId connection, const Message& message) {
        open.at(connection)->OnMessage(connection, Encode(message));
        ReportEnded();
    }

    void Drop(ConnectionId connection) {
        Close(connection);
        ReportEnded();
    }

    void Wait(std::chrono::seconds time) {
        now += time;
        rooms.OnTick();
        chat.OnTick();
        ReportEnded();
    }

    template <typename Message>
    std::vector<Message> Heard(ConnectionId connection) {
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
        const ConnectionId connection = Enter(id);
        Say(connection, JoinRoom{name, options});
        return connection;
    }

    ConnectionId Rejoin(const std::string& id) {
        const ConnectionId connection = Enter(id);
        Say(connection, RejoinRoom{Heard<LobbyEntered>(connection).at(0).heldRoom});
        return connection;
    }

    // Ann is the master of a started room with Bob and Cat.
    void StartGame() {
        ann = Join("ann");
        bob = Join("bob");
        cat = Join("cat");
        Say(ann, CloseRoom{});
        Say(ann, OfferMove{.turn = 0});
    }

    // Such as "1 bob ann" for a move of turn 1 that Ann made for Bob.
    std::vector<std::string> Moves(ConnectionId connection) {
        std::vector<std::string> moves;
        for (const Move& move : Heard<Move>(connection)) {
            if (move.turn > 0) {
                moves.push_back(std::to_string(move.turn) + " " + move.seat + " " + move.sender);
            }
        }
        return moves;
    }

    std::string HeldRoomOf(const std::string& id) {
        return Heard<LobbyEntered>(Enter(id)).at(0).heldRoom;
    }

    RoomService rooms{*this};
    ChatService chat{*this, rooms};
    std::map<ConnectionId, Service*> open;
    ConnectionId ann = 0;
    ConnectionId bob = 0;
    ConnectionId cat = 0;

private:
    void ReportEnded() {
        while (!ended.empty()) {
            const auto entry = ended.extract(ended.begin());
            entry.mapped()->OnClose(entry.key());
        }
    }

    std::map<ConnectionId, Service*> ended;
    std::map<ConnectionId, std::vector<std::string>> inboxes;
    std::chrono::milliseconds now{};
    ConnectionId lastId = 0;
};

TEST_F(RoomsTest, StrangersMeetOnlyInOpenVisibleRoomsWithAFreePlace) {
    Join("host", "friends", {.visible = false, .maxPlayers = 2});
    ann = Join("ann");
    Join("bob");
    Join("guest", "friends");
    Join("late", "friends");
    Say(ann, CloseRoom{});
    Join("cat");

    EXPECT_THAT(rooms.RoomMates("host"), ElementsAre("host", "guest"));
    EXPECT_THAT(rooms.RoomMates("ann"), ElementsAre("ann", "bob"));
    EXPECT_THAT(rooms.RoomMates("late"), ElementsAre("late", "cat"));
}

TEST_F(RoomsTest, WhoeverDropsBeforeTheFirstMoveIsRemoved) {
    ann = Join("ann");
    bob = Join("bob");
    Say(ann, CloseRoom{});
    Drop(ann);

    const Roster roster = Heard<Roster>(bob).back();
    EXPECT_EQ(roster.master, "bob");
    EXPECT_EQ(roster.players.size(), 1U);
    EXPECT_EQ(HeldRoomOf("ann"), "");
}

TEST_F(RoomsTest, TheMasterIsWhoeverHasBeenConnectedLongest) {
    StartGame();
    Drop(ann);
    ann = Rejoin("ann");
    EXPECT_EQ(Heard<Roster>(cat).back().master, "bob");

    const ConnectionId replaced = std::exchange(bob, Rejoin("bob"));
    EXPECT_FALSE(open.contains(replaced));
    EXPECT_EQ(Heard<RoomEntered>(bob).back().roster.master, "cat");
}

TEST_F(RoomsTest, OnlyItsPlayerOrElseTheMasterMovesForASeatAndOnlyOnce) {
    StartGame();
    Say(bob, OfferMove{1, "cat"});
    Say(bob, OfferMove{1, "bot"});
    Say(bob, OfferMove{1, ""});
    Say(ann, OfferMove{1, "cat"});
    Say(bob, OfferMove{1, "bob"});
    Say(bob, OfferMove{1, "bob"});
    Say(ann, OfferMove{2, "bot"});
    Drop(cat);
    Say(bob, OfferMove{3, "cat"});
    Say(ann, OfferMove{3, "cat"});
    cat = Rejoin("cat");
    Say(cat, OfferMove{3, "cat"});

    for (const ConnectionId member : {ann, bob, cat}) {
        EXPECT_THAT(Moves(member), ElementsAre("1 bob bob", "2 bot ann", "3 cat ann"));
    }
}

TEST_F(RoomsTest, TheLogKeepsWhatAnyMemberStillNeeds) {
    StartGame();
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
    for (Turn turn = 1; turn <= 100; ++turn) Say(bob, OfferMove{turn, "bob", 0, payload});
    Say(cat, OfferMove{1, "cat"});

    EXPECT_LE(Moves(ann).size() * payload.size(), MoveLog::kMaxBytesPerSender + payload.size());
    EXPECT_EQ(Moves(ann).back(), "1 cat cat");
}

TEST_F(RoomsTest, PlacesAndRoomsLastForTheirTimeToLive) {
    StartGame();
    Drop(cat);
    Wait(59s);
    EXPECT_NE(HeldRoomOf("cat"), "");
    Wait(1s);
    EXPECT_EQ(HeldRoomOf("cat"), "");

    Drop(ann);
    Drop(bob);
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
    Say(bob, OfferMove{9, "bob"});
    Say(cat, ReportSilence{"bob"});
    EXPECT_FALSE(open.contains(bob));

    Rejoin("bob");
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
    EXPECT_TRUE(endsAfter(Open(rooms), EnterLobby{"ann", "guess"}));
    EXPECT_TRUE(endsAfter(Open(rooms), EnterLobby{"eve", "eve", {{"UserId", "ann"}}}));
    EXPECT_TRUE(endsAfter(Open(rooms), JoinRoom{"", kOptions}));
    EXPECT_TRUE(endsAfter(Open(chat), EnterChat{"ann", "guess"}));
    EXPECT_TRUE(endsAfter(Enter("eve"), JoinRoom{"", {.maxPlayers = 0}}));
    EXPECT_TRUE(endsAfter(bob, OfferMove{1, "bob", 0, tooLong}));
    EXPECT_TRUE(endsAfter(cat, PostNotice{1, tooLong}));

    EXPECT_THAT(open, ElementsAre(testing::Key(ann)));
}

TEST_F(RoomsTest, OnlyARoomsMembersReadOrWriteItsChat) {
    const auto follow = [this](const std::string& id) {
        const ConnectionId connection = Open(chat);
        Say(connection, EnterChat{id, id});
        Say(connection, FollowChannel{"table"});
        return connection;
    };
    StartGame();
    Join("eve");
    const ConnectionId member = follow("bob");
    const ConnectionId leaver = follow("cat");
    const ConnectionId neighbour = follow("eve");
    Say(cat, LeaveRoom{});

    Say(leaver, PostLine{"table", "0:1"});
    Say(neighbour, PostLine{"table", "0:2"});
    Say(member, PostLine{"table", "0:3"});

    const auto from = [](const char* id) { return testing::Field(&ChatLine::sender, id); };
    EXPECT_THAT(Heard<ChatLine>(member), ElementsAre(from("bob")));
    EXPECT_THAT(Heard<ChatLine>(neighbour), ElementsAre(from("eve")));
    EXPECT_THAT(Heard<ChatLine>(leaver), IsEmpty());
}

}  // namespace
}  // namespace server
