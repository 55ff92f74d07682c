#include "bench/siege/witness.h"

#include <poll.h>

#include <algorithm>
#include <array>
#include <utility>

#include "protocol/envelope.h"

namespace siege {
namespace {

using namespace std::chrono_literals;

// The app gives a login, or a connection that does not answer, up after this long.
constexpr Clock::duration kPatience = protocol::kClientSilenceLimit;
constexpr Clock::duration kKeepAlivePeriod = 100ms;
constexpr Clock::duration kLoginPause = 500ms;
constexpr Clock::duration kHealthPause = 500ms;
constexpr Clock::duration kReconnectPause = 1s;

const std::string kProbeDevice = "honest-player-phone";
const std::string kKeeperDevice = "honest-player-tablet";

}  // namespace

Witness::Witness(Origin origin)
    : origin(std::move(origin)),
      prober([this] { ProbeLogins(); }),
      healthProber([this] { ProbeHealth(); }),
      keeper([this] { KeepAlive(); }) {}

Witness::~Witness() {
    {
        const std::scoped_lock lock(mutex);
        running = false;
    }
    changed.notify_all();
}

void Witness::Begin() {
    const std::scoped_lock lock(mutex);
    figures = {};
    counting = true;
    countingSince = Clock::now();
    countingUntil = Clock::time_point::max();
    changed.notify_all();
}

HonestFigures Witness::End() {
    std::unique_lock lock(mutex);
    counting = false;
    countingUntil = Clock::now();
    // A keep-alive is answered or given up within the app's patience, and so is a login.
    changed.wait_for(lock, kPatience + 2s, [this] { return !loginUnderWay && !AwaitsEcho(); });
    return std::exchange(figures, {});
}

void Witness::ProbeLogins() {
    std::unique_lock lock(mutex);
    while (running) {
        if (!counting) {
            changed.wait_for(lock, 50ms);
            continue;
        }
        loginUnderWay = true;
        lock.unlock();
        const Clock::time_point start = Clock::now();
        std::string failure;
        try {
            const Clock::time_point deadline = start + kPatience;
            const auto backend = siege::Connect(origin, protocol::kBackendPath, deadline);
            const Identity identity = LogIn(*backend, kProbeDevice, deadline);
            EnterLobby(origin, identity, deadline);
        } catch (const Refused& refused) {
            failure = refused.what();
        }
        const Clock::duration took = Clock::now() - start;
        lock.lock();
        loginUnderWay = false;
        ++figures.logins;
        if (failure.empty()) {
            figures.loginTimes.push_back(took);
        } else {
            figures.failures.push_back(std::move(failure));
        }
        changed.notify_all();
        changed.wait_until(lock, start + kLoginPause, [this] { return !running; });
    }
}

// A fetch that has not ended when the counting does is not counted.
void Witness::ProbeHealth() {
    std::unique_lock lock(mutex);
    while (running) {
        if (!counting) {
            changed.wait_for(lock, 50ms);
            continue;
        }
        lock.unlock();
        const Clock::time_point start = Clock::now();
        const std::optional<Clock::duration> took = FetchHealth(origin, kPatience);
        lock.lock();
        if (!counting) continue;
        if (took) {
            figures.healthTimes.push_back(*took);
        } else {
            ++figures.healthFailures;
        }
        changed.wait_until(lock, start + kHealthPause, [this] { return !running; });
    }
}

void Witness::KeepAlive() {
    std::unique_lock lock(mutex);
    while (running) {
        lock.unlock();
        std::vector<Line> fresh = Connect();
        lock.lock();
        if (fresh.empty()) {
            if (counting) ++figures.reconnectFailures;
            changed.wait_for(lock, kReconnectPause, [this] { return !running; });
            continue;
        }
        lines = std::move(fresh);
        lock.unlock();
        Tend();
        lock.lock();
        lines.clear();
        changed.notify_all();
    }
}

std::vector<Witness::Line> Witness::Connect() {
    const Clock::time_point deadline = Clock::now() + kPatience;
    std::vector<Line> fresh;
    try {
        std::unique_ptr<support::BareSocket> backend =
            siege::Connect(origin, protocol::kBackendPath, deadline);
        const Identity identity = LogIn(*backend, kKeeperDevice, deadline);
        fresh.push_back({std::move(backend), {}});
        fresh.push_back({EnterLobby(origin, identity, deadline), {}});
    } catch (const Refused&) {
        return {};
    }
    for (Line& line : fresh) line.socket->SetLongestWait(std::chrono::seconds(1));
    return fresh;
}

void Witness::Tend() {
    Clock::time_point nextSend = Clock::now();
    for (;;) {
        const Clock::time_point now = Clock::now();
        {
            const std::scoped_lock lock(mutex);
            if (!running) return;
            for (Line& line : lines) {
                if (!line.unanswered.empty() && now - line.unanswered.front() > kPatience) {
                    LoseLines();
                    return;
                }
                if (now >= nextSend) {
                    if (!line.socket->Send(protocol::kKeepAlive)) {
                        LoseLines();
                        return;
                    }
                    line.unanswered.push_back(now);
                }
            }
        }
        if (now >= nextSend) nextSend += kKeepAlivePeriod;

        std::array<pollfd, 2> readable{};
        for (std::size_t at = 0; at < lines.size(); ++at) {
            readable[at] = {.fd = lines[at].socket->Descriptor(), .events = POLLIN, .revents = 0};
        }
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(nextSend - Clock::now());
        poll(readable.data(), lines.size(),
             static_cast<int>(std::max<std::int64_t>(wait.count(), 0)));
        for (std::size_t at = 0; at < lines.size(); ++at) {
            if (readable[at].revents == 0) continue;
            Line& line = lines[at];
            line.socket->Fill(64 * 1024);
            const std::scoped_lock lock(mutex);
            while (const std::optional<std::string> message = line.socket->TakeMessage()) {
                if (*message != protocol::kKeepAlive || line.unanswered.empty()) continue;
                const Clock::time_point sent = line.unanswered.front();
                line.unanswered.pop_front();
                if (Counts(sent)) figures.echoes.push_back(Clock::now() - sent);
            }
            changed.notify_all();
            if (line.socket->Ended()) {
                LoseLines();
                return;
            }
        }
    }
}

// Both lines are opened again. The caller holds the lock.
void Witness::LoseLines() {
    const Clock::time_point now = Clock::now();
    bool counted = counting;
    for (Line& line : lines) {
        for (const Clock::time_point sent : line.unanswered) {
            if (!Counts(sent)) continue;
            figures.echoes.push_back(now - sent);
            ++figures.unanswered;
            counted = true;
        }
        line.unanswered.clear();
    }
    if (counted) ++figures.connectionsLost;
    changed.notify_all();
}

bool Witness::Counts(Clock::time_point sent) const {
    return sent >= countingSince && sent < countingUntil;
}

bool Witness::AwaitsEcho() const {
    return std::ranges::any_of(lines, [this](const Line& line) {
        return std::ranges::any_of(line.unanswered, [this](auto sent) { return Counts(sent); });
    });
}

}  // namespace siege
