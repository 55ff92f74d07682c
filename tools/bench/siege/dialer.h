#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "bench/siege/steps.h"

namespace siege {

// Non-blocking connections from loopback sources, one in each of a crowd's slots and opened
// again as soon as it ends, for the crowds that open faster than a blocking connect allows. On
// one thread; the crowd hangs up with a reset, which leaves no port waiting on its side.
class Dialer {
public:
    // What a slot's connection hears so far: it waits for more, holds the connection until the
    // server ends it, or hangs up.
    enum class Verdict { Wait, Hold, HangUp };
    struct Script {
        // Sent once the connect is done.
        std::function<std::string(std::size_t slot)> greeting;
        // All that has arrived since the connect.
        std::function<Verdict(std::size_t slot, std::string_view heard)> heard;
        // A connection that waits longer is hung up.
        Clock::duration patience = std::chrono::seconds(1);
    };
    struct Tally {
        std::size_t connects = 0;
        std::size_t unopened = 0;  // Connects that failed.
        std::size_t held = 0;      // Connections that the script held.
        std::size_t mostHeld = 0;  // At once.
        std::size_t hungUp = 0;    // By the script, after hearing something.
        std::size_t refused = 0;   // Ended by the server before the script held or hung up.
        std::size_t dropped = 0;   // Ended by the server while held.
        std::size_t timedOut = 0;
    };

    // One slot for each source.
    Dialer(std::uint16_t port, std::vector<std::string> sources, Script script);
    ~Dialer();
    Dialer(const Dialer&) = delete;
    Dialer& operator=(const Dialer&) = delete;

    // Hangs every connection up at the end.
    Tally RunUntil(Clock::time_point end);

private:
    struct Slot {
        int descriptor = -1;
        bool connected = false;
        bool held = false;
        std::string heard;
        Clock::time_point since;
    };

    void Open(std::size_t slot);
    void HangUp(std::size_t slot);
    void Connected(std::size_t slot);
    void Read(std::size_t slot);
    void Ended(std::size_t slot);
    void TimeOut(Clock::time_point now);

    std::uint16_t port;
    std::vector<std::string> sources;
    Script script;
    int poller;
    std::vector<Slot> slots;
    std::vector<std::size_t> closed;  // To open again.
    std::size_t heldNow = 0;
    Tally tally;
};

}  // namespace siege
