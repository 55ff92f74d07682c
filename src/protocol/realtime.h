#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/calls.h"

// The realtime service: rooms, who is in them, and one numbered log of moves for each. It knows no
// rules of any game, only who may move for whom.
namespace protocol {

// The player property that must repeat the signed-in player's id.
inline constexpr std::string_view kUserIdProperty = "UserId";
// The name shown at the table, which must be a display name, and the level, a decimal number from 0
// to kHighestLevel. A player may go without either.
inline constexpr std::string_view kUserNameProperty = "UserName";
inline constexpr std::string_view kUserLevelProperty = "UserLvl";
// The picture shown at the table: an avatar's path on the server, an http or https address, or
// empty. Every other property is plain text.
inline constexpr std::string_view kAvatarUrlProperty = "AvatarUrl";
// The highest level that the backend service writes.
inline constexpr int kHighestLevel = 48;

inline constexpr std::size_t kMaxProperties = 8;
// Bounds room names, seats, channels, and the keys and values of properties.
inline constexpr std::size_t kMaxNameBytes = 256;
inline constexpr std::size_t kMaxPayloadBytes = std::size_t{64} * 1024;
inline constexpr std::uint32_t kMaxRoomPlayers = 10;
inline constexpr std::chrono::milliseconds kMaxTimeToLive = std::chrono::hours(1);
// How long a room must have stood still before a member can be reported as silent.
inline constexpr std::chrono::seconds kRoomPatience{30};

// How long a match-making room waits for more players, counted from its first member's arrival: the
// fuller the room, the shorter the wait. The app counts down as the server does.
constexpr std::chrono::seconds MatchMakingCountdown(std::size_t players) {
    constexpr std::size_t kLongest = 20;
    constexpr std::size_t kPerPlayer = 4;
    return std::chrono::seconds(players * kPerPlayer >= kLongest ? 0
                                                                 : kLongest - players * kPerPlayer);
}

// Turns count from 0. The move of turn 0 starts a room's game.
using Turn = std::uint32_t;

enum class RealtimeType : std::uint8_t {
    EnterLobby = 1,
    JoinRoom = 2,
    RejoinRoom = 3,
    LeaveRoom = 4,
    CloseRoom = 5,
    OfferMove = 6,
    PostNotice = 7,
    ReportSilence = 8,

    LobbyEntered = 128,
    EntryRefused = 129,
    RoomEntered = 130,
    JoinRefused = 131,
    RoomLeft = 132,
    Roster = 133,
    Move = 134,
    Notice = 135,
};

struct RoomTerms {
    bool visible = true;  // Strangers may be matched into the room.
    std::uint32_t maxPlayers = 4;
    // Milliseconds for which a dropped member may rejoin, and a room with nobody connected lasts.
    // The server keeps neither for longer than its rejoin window.
    std::uint32_t playerTtl = 0;
    std::uint32_t roomTtl = 0;
};

struct RoomPlayer {
    std::string playerId;
    std::uint32_t number = 0;  // From 1, in the order of joining.
    bool connected = true;
    bool silent = false;  // Was reported, and nobody has moved for the seat since.
    TextMap properties;

    // The master moves for a member who is not active.
    bool IsActive() const { return connected && !silent; }
};

// Client to server.

struct EnterLobby {
    static constexpr auto kType = RealtimeType::EnterLobby;
    std::string username;
    std::string token;
    TextMap properties;
};

// Joins the open room of that name or, without a name, an open match-making room. Where there is
// none, it is created with the options. The answer is RoomEntered, or JoinRefused when the name
// does not admit the player.
struct JoinRoom {
    static constexpr auto kType = RealtimeType::JoinRoom;
    std::string name;
    RoomTerms options;
};

struct RejoinRoom {
    static constexpr auto kType = RealtimeType::RejoinRoom;
    std::string name;
};

// Gives up the player's place for good, also one that is being held.
struct LeaveRoom {
    static constexpr auto kType = RealtimeType::LeaveRoom;
};

struct CloseRoom {
    static constexpr auto kType = RealtimeType::CloseRoom;
};

struct OfferMove {
    static constexpr auto kType = RealtimeType::OfferMove;
    Turn turn = 0;
    std::string seat;   // The id of the player or bot that moves; empty for the table itself.
    Turn keepFrom = 0;  // The sender has stored the game up to this turn.
    std::string payload;
};

// Goes to the other connected members and is not kept.
struct PostNotice {
    static constexpr auto kType = RealtimeType::PostNotice;
    Turn turn = 0;
    std::string payload;
};

struct ReportSilence {
    static constexpr auto kType = RealtimeType::ReportSilence;
    std::string playerId;
};

// Server to client.

struct LobbyEntered {
    static constexpr auto kType = RealtimeType::LobbyEntered;
    std::int64_t time = 0;  // The server's running time in milliseconds.
    std::string heldRoom;   // The room that the player can rejoin, if any.
};

// The token is wrong or has expired. The connection ends.
struct EntryRefused {
    static constexpr auto kType = RealtimeType::EntryRefused;
};

struct Roster {
    static constexpr auto kType = RealtimeType::Roster;
    bool open = true;
    std::string master;
    std::vector<RoomPlayer> players;
};

// Follows the kept moves, so whoever has it knows every move from firstTurn on.
struct RoomEntered {
    static constexpr auto kType = RealtimeType::RoomEntered;
    std::string name;
    std::uint32_t maxPlayers = 0;
    Turn firstTurn = 0;
    Roster roster;
};

struct JoinRefused {
    static constexpr auto kType = RealtimeType::JoinRefused;
};

// Answers LeaveRoom. Unasked, it says that the server has ended the player's room.
struct RoomLeft {
    static constexpr auto kType = RealtimeType::RoomLeft;
};

// An accepted move. It goes to every connected member, its sender included.
struct Move {
    static constexpr auto kType = RealtimeType::Move;
    Turn turn = 0;
    std::string seat;
    std::string sender;
    std::string payload;
};

struct Notice {
    static constexpr auto kType = RealtimeType::Notice;
    Turn turn = 0;
    std::string sender;
    std::string payload;
};

}  // namespace protocol
