#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "bench/siege/steps.h"

namespace siege {

// What the honest player went through while one crowd ran.
struct HonestFigures {
    std::size_t logins = 0;
    // Of the logins that came through, from the connect to LobbyEntered.
    std::vector<Clock::duration> loginTimes;
    // Why each of the others failed.
    std::vector<std::string> failures;
    // From each keep-alive to its echo. One still unanswered at the end counts with its age.
    std::vector<Clock::duration> echoes;
    std::size_t unanswered = 0;
    // Keep-alive connections that the server ended, or that went unanswered for so long that the
    // app would have given them up.
    std::size_t connectionsLost = 0;
    // Attempts to open them again that failed.
    std::size_t reconnectFailures = 0;
    // Of the fetches of /health that were answered, from the connect to the answer's end.
    std::vector<Clock::duration> healthTimes;
    std::size_t healthFailures = 0;
};

// One honest player, on an address of its own, on threads of its own. It logs in again and again
// (DeviceLogin and IssueRealtimeToken on /backend, EnterLobby on /realtime) and keeps a backend
// and a realtime connection in the lobby that send keep-alives ten times a second, and fetches
// /health twice a second. Its two devices share the address, like two phones at home.
class Witness {
public:
    explicit Witness(Origin origin);
    ~Witness();
    Witness(const Witness&) = delete;
    Witness& operator=(const Witness&) = delete;

    // Between the two, what happens is counted. End waits for the login under way, which is over
    // within the app's patience.
    void Begin();
    HonestFigures End();

private:
    // A keep-alive connection and the sending times of its keep-alives that await their echo.
    struct Line {
        std::unique_ptr<support::BareSocket> socket;
        std::deque<Clock::time_point> unanswered;
    };

    void ProbeLogins();
    void ProbeHealth();
    void KeepAlive();
    std::vector<Line> Connect();
    // Sends and reads until a line is lost or the witness stops.
    void Tend();
    void LoseLines();
    bool Counts(Clock::time_point sent) const;
    bool AwaitsEcho() const;

    Origin origin;
    std::mutex mutex;
    std::condition_variable changed;
    bool running = true;
    bool counting = false;
    bool loginUnderWay = false;
    Clock::time_point countingSince;
    Clock::time_point countingUntil;
    HonestFigures figures;
    // The keep-alive connections, shared with End for the echoes that are still awaited.
    std::vector<Line> lines;
    std::jthread prober;
    std::jthread healthProber;
    std::jthread keeper;
};

}  // namespace siege
