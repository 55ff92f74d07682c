#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/http_client.h"
#include "platform/net/server_address.h"
#include "platform/net/transport.h"
#include "server/config.h"

namespace server {
class Database;
class Server;
}  // namespace server

namespace sim {

class Network;
class Pipe;
class VirtualEnvironment;

// One device's access to the simulated network. It stays across restarts of the device's app.
class NetworkPort final : public platform::Transport, public platform::HttpClient {
public:
    NetworkPort(Network& network, std::string address)
        : network(network), address(std::move(address)) {}

    std::unique_ptr<platform::Socket> Open(std::string_view path) override;
    std::unique_ptr<platform::HttpRequest> Get(const std::string& url,
                                               const platform::HttpLimits& limits) override;

    // The time that a message takes, each way. Changing it never reorders messages.
    void SetDelay(double seconds) { delay = seconds; }
    double Delay() const { return delay; }

    // Breaks the present connections, losing what is in flight; both ends notice.
    void Drop();
    // Breaks them without a word, so that each end has to find out by the silence.
    void DropSilently();
    // Silences only the connections to one of the server's services, such as
    // protocol::kSocialPath, so that the calls in flight there run out of time.
    void DropSilently(std::string_view path);
    // Going offline drops silently; connections and requests then fail until the device is back.
    void SetOffline(bool isOffline);
    bool IsOffline() const { return offline; }
    // Where the server sees the device's connections come from. No two devices share one unless
    // they are put behind one router; that holds for the connections opened from then on.
    const std::string& Address() const { return address; }
    void SetAddress(std::string newAddress) { address = std::move(newAddress); }

private:
    void BreakPipes(bool noticed, std::optional<std::string_view> path = std::nullopt);

    Network& network;
    std::string address;
    double delay = 0;
    bool offline = false;
};

// The real server logic, with an in-memory database, joined to any number of devices on a virtual
// clock. Messages are never lost or reordered without a disconnect, and one seed gives one run.
// It must outlive the sockets and requests made through its ports.
class Network {
public:
    // The server's date when the network is made, in seconds since 1970.
    static constexpr std::int64_t kStartTime = 1'767'268'800;

    explicit Network(std::uint64_t seed = 1, server::Config config = {});
    ~Network();

    // The address at which the devices find the server.
    static platform::ServerAddress Address() { return {.host = "server.test", .port = 80}; }

    // The port lives as long as the network.
    NetworkPort& AddPort();

    // Moves the clock, hands the server what has reached it, and lets it work. Call once a frame.
    void Advance(double seconds);
    // Seconds since the network was made.
    double Now() const;
    // Moves the server's date alone, to reach tomorrow without living through today.
    void SkipDate(std::int64_t seconds);

    // Kills the server, which its clients notice. Only its database is left for the next start.
    void StopServer();
    void StartServer();
    // Null while it is stopped.
    server::Server* RunningServer() { return server.get(); }

private:
    friend class NetworkPort;

    server::Config config;
    std::unique_ptr<VirtualEnvironment> environment;
    std::unique_ptr<server::Database> database;
    std::deque<NetworkPort> ports;
    std::vector<std::shared_ptr<Pipe>> pipes;
    std::unique_ptr<server::Server> server;
    double nextTick = 0;
};

}  // namespace sim
