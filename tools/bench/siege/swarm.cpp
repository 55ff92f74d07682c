#include "bench/siege/swarm.h"

#include <poll.h>
#include <sys/epoll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <span>
#include <system_error>

namespace siege {
namespace {

constexpr std::size_t kReadBytes = 64 * 1024;
constexpr std::chrono::milliseconds kLongestPoll{5};

}  // namespace

Swarm::Swarm(std::uint16_t port, std::chrono::milliseconds longestWait)
    : port(port), longestWait(longestWait), poller(epoll_create1(EPOLL_CLOEXEC)) {
    if (poller < 0) throw std::system_error(errno, std::generic_category(), "epoll_create1");
}

Swarm::~Swarm() {
    close(poller);
}

Swarm::Member* Swarm::Open(const std::string& source, std::string_view path, Handlers handlers,
                           std::size_t tag, bool watched) {
    std::unique_ptr<support::BareSocket> socket;
    try {
        socket = std::make_unique<support::BareSocket>(
            port, support::SocketOptions{.source = source,
                                         .longestWait = longestWait,
                                         .receiveBuffer = watched ? 0 : 16 * 1024});
    } catch (const std::system_error&) {
        ++tally.unopened;
        return nullptr;
    }
    socket->RequestUpgrade(path);
    return &Insert(std::move(socket), std::move(handlers), tag, watched);
}

Swarm::Member& Swarm::Adopt(std::unique_ptr<support::BareSocket> socket, Handlers handlers,
                            std::size_t tag, bool watched) {
    Member& member = Insert(std::move(socket), std::move(handlers), tag, watched);
    member.upgraded = true;
    Handle(member);
    return member;
}

Swarm::Member& Swarm::Insert(std::unique_ptr<support::BareSocket> socket, Handlers handlers,
                             std::size_t tag, bool watched) {
    socket->SetLongestWait(longestWait);
    Member& member = members.emplace_back();
    member.socket = std::move(socket);
    member.handlers = std::move(handlers);
    member.tag = tag;
    member.self = std::prev(members.end());
    if (watched) {
        epoll_event interest = {.events = EPOLLIN, .data = {.ptr = &member}};
        epoll_ctl(poller, EPOLL_CTL_ADD, member.socket->Descriptor(), &interest);
    }
    ++tally.opened;
    tally.mostOpen = std::max(tally.mostOpen, Size());
    return member;
}

void Swarm::Close(Member& member) {
    if (member.gone) return;
    member.gone = true;
    epoll_ctl(poller, EPOLL_CTL_DEL, member.socket->Descriptor(), nullptr);
    dead.push_back(member.self);
}

bool Swarm::Send(Member& member, std::string_view message) {
    if (member.gone) return false;
    if (member.socket->Send(message)) return true;
    ++tally.ended;
    Close(member);
    if (member.handlers.ended) member.handlers.ended(member);
    return false;
}

void Swarm::Drain(Member& member, std::size_t mostBytes) {
    pollfd readable = {.fd = member.socket->Descriptor(), .events = POLLIN, .revents = 0};
    if (!member.gone && poll(&readable, 1, 0) == 1) Read(member, mostBytes);
}

void Swarm::Every(Clock::duration period, std::function<void()> work) {
    timers.push({Clock::now() + period, period, std::move(work)});
}

void Swarm::KeepOpen(Refill refill, std::function<bool(std::size_t number)> open) {
    const auto openings = std::make_shared<std::size_t>(0);
    const auto openBatch = [this, refill, open = std::move(open), openings] {
        for (std::size_t batch = 0; batch < refill.batch && Size() < refill.count &&
                                    *openings < refill.times * refill.count;
             ++batch) {
            if (!open((*openings)++)) return;
        }
    };
    openBatch();
    Every(refill.pause, openBatch);
}

void Swarm::At(Clock::time_point due, std::function<void()> work) {
    timers.push({due, Clock::duration::zero(), std::move(work)});
}

void Swarm::RunUntil(Clock::time_point end, const std::function<bool()>& done) {
    while (Clock::now() < end && !(done && done())) Step(end);
}

void Swarm::ForEach(const std::function<void(Member&)>& visit) {
    for (Member& member : members) {
        if (!member.gone) visit(member);
    }
}

void Swarm::Step(Clock::time_point end) {
    for (const auto now = Clock::now(); !timers.empty() && timers.top().due <= now;) {
        Timer timer = timers.top();
        timers.pop();
        timer.work();
        if (timer.period == Clock::duration::zero()) continue;
        timer.due += timer.period;
        timers.push(std::move(timer));
    }
    Bury();

    auto wait =
        std::min(std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now()), kLongestPoll);
    if (!timers.empty()) {
        wait = std::min(
            wait, std::chrono::ceil<std::chrono::milliseconds>(timers.top().due - Clock::now()));
    }
    std::array<epoll_event, 256> events;
    const int count = epoll_wait(poller, events.data(), events.size(),
                                 static_cast<int>(std::max<std::int64_t>(wait.count(), 0)));
    for (const epoll_event& event : std::span(events).first(std::max(count, 0))) {
        auto& member = *static_cast<Member*>(event.data.ptr);
        if (!member.gone) Read(member, kReadBytes);
    }
    Bury();
}

void Swarm::Read(Member& member, std::size_t mostBytes) {
    if (!member.socket->Fill(mostBytes) && !member.socket->Ended()) return;
    Handle(member);
}

void Swarm::Handle(Member& member) {
    if (!member.upgraded && !member.socket->Ended()) {
        const std::optional<bool> upgraded = member.socket->TakeUpgrade();
        if (!upgraded) return;
        if (!*upgraded) {
            ++tally.refused;
            Close(member);
            if (member.handlers.ended) member.handlers.ended(member);
            return;
        }
        member.upgraded = true;
        if (member.handlers.upgraded) member.handlers.upgraded(member);
    }
    while (member.upgraded && !member.gone) {
        const std::optional<std::string> message = member.socket->TakeMessage();
        if (!message) break;
        if (member.handlers.message) member.handlers.message(member, *message);
    }
    if (member.socket->Ended() && !member.gone) {
        ++tally.ended;
        Close(member);
        if (member.handlers.ended) member.handlers.ended(member);
    }
}

void Swarm::Bury() {
    for (const auto& member : dead) members.erase(member);
    dead.clear();
}

bool EnterLobby(Swarm& swarm, LobbyAccount& account, Swarm::Handlers handlers, std::size_t tag) {
    try {
        auto socket = EnterLobby(account.origin, account.identity, Clock::now() + kStepPatience);
        account.member = &swarm.Adopt(std::move(socket), std::move(handlers), tag);
        return true;
    } catch (const Refused&) {
        return false;
    }
}

}  // namespace siege
