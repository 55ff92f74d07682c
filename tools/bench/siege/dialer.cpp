#include "bench/siege/dialer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <span>
#include <system_error>
#include <utility>

namespace siege {
namespace {

using namespace std::chrono_literals;

constexpr std::size_t kReadBytes = 16 * 1024;
// A connect that failed is tried again after this long, so that a full system is not spun on.
constexpr auto kRetryPause = 10ms;
constexpr auto kLongestPoll = 5ms;
constexpr auto kTimeOutPeriod = 50ms;

// Non-blocking, from the source, with the port chosen at connect for the whole four-tuple.
int Dial(std::uint16_t port, const std::string& source) {
    const int descriptor = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (descriptor < 0) return -1;
    const int on = 1;
    setsockopt(descriptor, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    setsockopt(descriptor, IPPROTO_IP, IP_BIND_ADDRESS_NO_PORT, &on, sizeof on);
    sockaddr_in from = {AF_INET, 0, {}, {}};
    inet_pton(AF_INET, source.c_str(), &from.sin_addr);
    const sockaddr_in to = {AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}, {}};
    if (bind(descriptor, reinterpret_cast<const sockaddr*>(&from), sizeof from) != 0 ||
        (connect(descriptor, reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0 &&
         errno != EINPROGRESS)) {
        close(descriptor);
        return -1;
    }
    return descriptor;
}

void Reset(int descriptor) {
    const linger abort = {.l_onoff = 1, .l_linger = 0};
    setsockopt(descriptor, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
    close(descriptor);
}

}  // namespace

Dialer::Dialer(std::uint16_t port, std::vector<std::string> sources, Script script)
    : port(port),
      sources(std::move(sources)),
      script(std::move(script)),
      poller(epoll_create1(EPOLL_CLOEXEC)),
      slots(this->sources.size()) {
    if (poller < 0) throw std::system_error(errno, std::generic_category(), "epoll_create1");
}

Dialer::~Dialer() {
    for (std::size_t slot = 0; slot < slots.size(); ++slot) HangUp(slot);
    close(poller);
}

Dialer::Tally Dialer::RunUntil(Clock::time_point end) {
    for (std::size_t slot = 0; slot < slots.size(); ++slot) Open(slot);
    Clock::time_point nextRetry = Clock::now() + kRetryPause;
    Clock::time_point nextTimeOut = Clock::now() + kTimeOutPeriod;
    std::array<epoll_event, 512> events;
    while (Clock::now() < end) {
        const int count = epoll_wait(poller, events.data(), events.size(),
                                     static_cast<int>(kLongestPoll.count()));
        for (const epoll_event& event : std::span(events).first(std::max(count, 0))) {
            const auto slot = static_cast<std::size_t>(event.data.u64);
            if (slots[slot].descriptor < 0) continue;
            if (!slots[slot].connected) {
                Connected(slot);
            } else {
                Read(slot);
            }
        }
        const Clock::time_point now = Clock::now();
        if (now >= nextTimeOut) {
            nextTimeOut = now + kTimeOutPeriod;
            TimeOut(now);
        }
        if (now < nextRetry) continue;
        nextRetry = now + kRetryPause;
        for (const std::size_t slot : std::exchange(closed, {})) Open(slot);
    }
    for (std::size_t slot = 0; slot < slots.size(); ++slot) HangUp(slot);
    return tally;
}

void Dialer::Open(std::size_t slot) {
    Slot& line = slots[slot];
    line = {.descriptor = Dial(port, sources[slot]), .since = Clock::now()};
    if (line.descriptor < 0) {
        ++tally.unopened;
        closed.push_back(slot);
        return;
    }
    ++tally.connects;
    epoll_event interest = {.events = EPOLLOUT, .data = {.u64 = slot}};
    epoll_ctl(poller, EPOLL_CTL_ADD, line.descriptor, &interest);
}

void Dialer::HangUp(std::size_t slot) {
    Slot& line = slots[slot];
    if (line.descriptor < 0) return;
    Reset(std::exchange(line.descriptor, -1));
    if (std::exchange(line.held, false)) --heldNow;
}

void Dialer::Connected(std::size_t slot) {
    Slot& line = slots[slot];
    int error = 0;
    socklen_t length = sizeof error;
    getsockopt(line.descriptor, SOL_SOCKET, SO_ERROR, &error, &length);
    const std::string greeting = error == 0 ? script.greeting(slot) : std::string();
    if (error != 0 || send(line.descriptor, greeting.data(), greeting.size(), MSG_NOSIGNAL) !=
                          static_cast<ssize_t>(greeting.size())) {
        ++tally.refused;
        Ended(slot);
        return;
    }
    line.connected = true;
    line.since = Clock::now();
    epoll_event interest = {.events = EPOLLIN, .data = {.u64 = slot}};
    epoll_ctl(poller, EPOLL_CTL_MOD, line.descriptor, &interest);
}

void Dialer::Read(std::size_t slot) {
    Slot& line = slots[slot];
    std::array<char, kReadBytes> bytes;
    const ssize_t count = recv(line.descriptor, bytes.data(), bytes.size(), 0);
    if (count < 0 && (errno == EAGAIN || errno == EINTR)) return;
    if (count <= 0) {
        ++(line.held ? tally.dropped : tally.refused);
        Ended(slot);
        return;
    }
    if (line.held) return;
    line.heard.append(bytes.data(), static_cast<std::size_t>(count));
    switch (script.heard(slot, line.heard)) {
        case Verdict::Wait:
            return;
        case Verdict::Hold:
            line.held = true;
            line.heard.clear();
            ++tally.held;
            tally.mostHeld = std::max(tally.mostHeld, ++heldNow);
            return;
        case Verdict::HangUp:
            ++tally.hungUp;
            Ended(slot);
            return;
    }
}

// Opened again at once.
void Dialer::Ended(std::size_t slot) {
    HangUp(slot);
    Open(slot);
}

void Dialer::TimeOut(Clock::time_point now) {
    for (std::size_t slot = 0; slot < slots.size(); ++slot) {
        const Slot& line = slots[slot];
        if (line.descriptor < 0 || line.held || now - line.since < script.patience) continue;
        ++tally.timedOut;
        Ended(slot);
    }
}

}  // namespace siege
