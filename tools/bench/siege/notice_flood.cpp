#include <algorithm>
#include <vector>

#include "bench/siege/crowds.h"
#include "protocol/envelope.h"
#include "protocol/realtime.h"

namespace siege {
namespace {

using namespace std::chrono_literals;
using protocol::Decode;
using protocol::Encode;

constexpr auto kSendPeriod = 250ms;
constexpr auto kReadPeriod = 125ms;
// A slow phone's buffer, so that what it has not read waits at the server.
constexpr int kSlowReceiveBuffer = 16 * 1024;
// What a notice carries besides its payload, near enough.
constexpr std::size_t kNoticeOverhead = 16;
constexpr std::string_view kRoomName = "notice-flood";

constexpr protocol::RoomTerms kFriendsTerms = {
    .visible = false, .maxPlayers = 4, .playerTtl = 300'000, .roomTtl = 300'000};

// Logs in, enters the lobby and the room.
std::unique_ptr<support::BareSocket> Seat(const Origin& origin, const std::string& deviceId,
                                          std::string& playerId) {
    const Clock::time_point deadline = Clock::now() + kStepPatience;
    Identity identity;
    {
        const auto backend = Connect(origin, protocol::kBackendPath, deadline);
        identity = LogIn(*backend, deviceId, deadline);
    }
    playerId = identity.playerId;
    auto realtime = EnterLobby(origin, identity, deadline);
    Send(*realtime, Encode(protocol::JoinRoom{std::string(kRoomName), kFriendsTerms}));
    Await<protocol::RoomEntered>(*realtime, deadline);
    return realtime;
}

}  // namespace

NoticeResult RunNoticeFlood(const Target& target, const Addresses& addresses, const Origin& honest,
                            const NoticePlan& plan) {
    NoticeResult result;
    Swarm swarm(target.port, 1000ms);
    Origin slow = honest;
    slow.receiveBuffer = kSlowReceiveBuffer;
    std::string honestId;
    Swarm::Member* member = nullptr;
    Clock::time_point start = Clock::now();
    const auto dropped = [&] {
        if (!result.honestDropped) result.honestDropped = Clock::now() - start;
    };
    try {
        member = &swarm.Adopt(
            Seat(slow, "honest-player-laptop", honestId),
            {.upgraded = {},
             .message = [&](Swarm::Member&,
                            std::string_view bytes) { result.readBytes += bytes.size(); },
             .ended =
                 [&](Swarm::Member&) {
                     member = nullptr;
                     dropped();
                 }},
            0, false);
    } catch (const Refused&) {
        return result;
    }

    // Forgotten as each is lost.
    std::vector<Swarm::Member*> senders(plan.senders, nullptr);
    const Swarm::Handlers senderHandlers = {
        .upgraded = {},
        .message =
            [&](Swarm::Member&, std::string_view bytes) {
                const auto roster = Decode<protocol::Roster>(bytes);
                if (!roster) return;
                const bool present = std::ranges::any_of(roster->players, [&](const auto& player) {
                    return player.playerId == honestId && player.connected;
                });
                if (!present) dropped();
            },
        .ended =
            [&](Swarm::Member& sender) {
                senders[sender.tag] = nullptr;
                ++result.sendersLost;
            },
    };
    for (std::size_t index = 0; index < plan.senders; ++index) {
        try {
            std::string playerId;
            auto socket = Seat({target.port, addresses[index]},
                               "notice-sender-" + std::to_string(index), playerId);
            senders[index] = &swarm.Adopt(std::move(socket), senderHandlers, index);
            ++result.senders;
        } catch (const Refused&) {
        }
    }

    const std::size_t noticeBytes = std::chrono::duration<double>(kSendPeriod).count() *
                                    static_cast<double>(plan.bytesPerSecond);
    const std::string notice = Encode(protocol::PostNotice{
        0, std::string(std::min(noticeBytes - kNoticeOverhead, protocol::kMaxPayloadBytes), 'n')});
    start = Clock::now();
    swarm.Every(kSendPeriod, [&] {
        for (Swarm::Member* sender : senders) {
            if (sender && swarm.Send(*sender, notice)) result.sentBytes += notice.size();
        }
    });
    const std::size_t readBytes =
        static_cast<std::size_t>(std::chrono::duration<double>(kReadPeriod).count() *
                                 static_cast<double>(plan.readBytesPerSecond));
    swarm.Every(kReadPeriod, [&] {
        if (member) swarm.Drain(*member, readBytes);
    });
    swarm.Every(protocol::kKeepAliveInterval, [&] {
        swarm.ForEach([&](Swarm::Member& each) { swarm.Send(each, protocol::kKeepAlive); });
    });
    swarm.RunUntil(start + plan.length, [&] { return result.honestDropped.has_value(); });
    return result;
}

}  // namespace siege
