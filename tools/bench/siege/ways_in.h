#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/siege/crowds.h"
#include "platform/net/server_address.h"
#include "support/bare_socket.h"
#include "support/child_process.h"
#include "support/temporary_folder.h"

// The crowds that come at the server's ways in: TLS handshakes, keep-alives, signed-in
// connections and strangers that reopen, and the servers that they are sent against.
namespace siege {

// A throwaway self-signed certificate for 127.0.0.1 and its key, made with openssl in a folder of
// their own, and the trust of a client that knows it.
class SelfSignedCertificate {
public:
    SelfSignedCertificate();

    std::string CertificateFile() const { return folder.Path() + "/certificate.pem"; }
    std::string KeyFile() const { return folder.Path() + "/key.pem"; }
    const support::TlsTrust& Trust() const { return *trust; }

private:
    support::TemporaryFolder folder;
    std::unique_ptr<support::TlsTrust> trust;
};

// How a crowd has the server started.
struct ServerSetting {
    bool tls = false;
    // The server's RLIMIT_NOFILE, soft and hard; 0 for the one the siege was started with.
    std::size_t descriptors = 0;
};

// The baloot-server that was built beside the siege, started under prlimit with its descriptors.
class SiegedServer : public support::ChildProcess {
public:
    SiegedServer(const ServerSetting& setting, std::size_t descriptors,
                 const SelfSignedCertificate* certificate, std::vector<std::string> arguments);

    // Waits until it says where it listens.
    platform::ServerAddress AwaitAddress() const;
};

// The descriptors that the siege was started with, which the servers get too, and the most that
// the siege may open itself after raising its own limit as far as the system lets it.
struct Descriptors {
    std::size_t given = 0;
    std::size_t own = 0;
};
Descriptors ReserveDescriptors();

// The CPU time of the server's relay thread, its first, which runs its loop; nothing once the
// server has ended.
std::optional<Clock::duration> RelayCpuTime(pid_t server);

// Sockets that send a ClientHello, wait for the server's first flight, which is when it has signed,
// and abandon the handshake with a reset, again and again, a number of them in flight from each
// address.
struct HandshakeFloodPlan {
    std::size_t addresses = 48;
    std::size_t inFlight = 60;  // Of each address.
    Clock::duration length = std::chrono::seconds(30);
};
struct HandshakeFloodResult {
    std::size_t connects = 0;
    std::size_t answered = 0;  // Handshakes that the server took up, and were then abandoned.
    std::size_t refused = 0;   // Ended by the server before it answered.
    std::size_t timedOut = 0;  // Unanswered within a second.
    std::size_t unopened = 0;  // Connects that failed.
};
HandshakeFloodResult RunHandshakeFlood(const Target& target, const Addresses& addresses,
                                       const HandshakeFloodPlan& plan);

// Connections to /backend, each address's signed in to one account of its own, that send
// keep-alives at a rate and read what comes back, until the end. A connection that the server
// ends is opened and signed in again.
struct FleetPlan {
    std::size_t addresses = 150;
    std::size_t connections = 64;  // Of each address.
    // Each connection sends this many keep-alives at once, once a period.
    std::size_t keepAlivesAtOnce = 9;
    Clock::duration period = std::chrono::milliseconds(100);
    // How long they stay once all have signed in or failed.
    Clock::duration length = std::chrono::seconds(30);
};
struct FleetResult {
    std::size_t accounts = 0;  // Addresses whose first login was answered Ok.
    std::size_t signedIn = 0;
    std::size_t failed = 0;
    std::string firstFailure;
    Clock::duration settingUp{};
    std::size_t keepAlivesSent = 0;
    std::size_t bytesHeard = 0;
    std::size_t lost = 0;  // Ended by the server after their login.
    std::size_t reopened = 0;
};
FleetResult RunSignedInFleet(const Target& target, const Addresses& addresses,
                             const FleetPlan& plan);

// Upgraded sockets that never sign in, on every service by turns, each opened again the moment
// the server ends or refuses it.
struct StrangersPlan {
    std::size_t addresses = 90;
    std::size_t connections = 64;  // Of each address.
    std::size_t serverDescriptors = 4096;
    Clock::duration length = std::chrono::seconds(40);
};
struct StrangersResult {
    std::size_t connects = 0;
    std::size_t upgraded = 0;
    std::size_t mostUpgraded = 0;  // Open at once.
    std::size_t refused = 0;       // Ended or refused before their upgrade.
    std::size_t dropped = 0;       // Ended by the server after it.
    std::size_t unopened = 0;
};
StrangersResult RunReopeningStrangers(const Target& target, const Addresses& addresses,
                                      const StrangersPlan& plan);

}  // namespace siege
