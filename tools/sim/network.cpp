/*
 * Joins the devices' sockets and HTTP requests to a server in the same process, all on one virtual
 * clock. A socket and the network share each pipe, and Advance moves the clock, delivers what the
 * pipes hold, ticks the server and then forgets spent pipes. HTTP answers are worked out when they
 * are asked for and held back until their time has come. The server can be stopped and started
 * again, while the environment and the database stay.
 */
#include "sim/network.h"

#include <chrono>
#include <utility>

#include "server/server.h"
#include "server/store/database.h"
#include "sim/pipe.h"
#include "sim/virtual_environment.h"

namespace sim {
namespace {

using Seconds = std::chrono::duration<double>;

// Destroying the socket closes the device's end, but the network's list keeps the pipe until it is
// spent.
class PipeSocket final : public platform::Socket {
public:
    explicit PipeSocket(std::shared_ptr<Pipe> pipe) : pipe(std::move(pipe)) {}
    ~PipeSocket() override { pipe->CloseFromDevice(); }

    void Send(std::string message) override { pipe->SendFromDevice(std::move(message)); }
    std::optional<platform::SocketEvent> NextEvent() override { return pipe->NextEvent(); }

private:
    std::shared_ptr<Pipe> pipe;
};

class DelayedResponse final : public platform::HttpRequest {
public:
    DelayedResponse(const Network& network, double delay, platform::HttpResponse response)
        : network(network), start(network.Now()), delay(delay), response(std::move(response)) {}

    const platform::HttpResponse* Poll() override {
        // Strictly later, so even an answer without delay waits for the clock to move. The pointer
        // leads into this request and dies with it.
        return network.Now() > start + delay ? &response : nullptr;
    }

private:
    const Network& network;
    double start;
    double delay;
    platform::HttpResponse response;
};

platform::HttpResponse Failure(std::string error) {
    return {.error = std::move(error), .body = {}};
}

platform::HttpResponse Fetch(const server::Server* server, std::string_view url,
                             const platform::HttpLimits& limits) {
    if (platform::ServerAddress::OfHttpUrl(url) != Network::Address())
        return Failure("no such host");
    if (server == nullptr) return Failure("connection refused");

    const std::size_t path = url.find('/', std::string_view("http://").size());
    const server::Page* page = path == url.npos ? nullptr : server->FindPage(url.substr(path));
    if (page == nullptr) return Failure("status 404");
    if (page->body.size() > limits.bytes) return Failure("the answer is too long");
    return {.error = {}, .body = page->body};
}

}  // namespace

std::unique_ptr<platform::Socket> NetworkPort::Open(std::string_view path) {
    auto pipe = std::make_shared<Pipe>(network, *this, path);
    // Opening does not fail while offline; the caller gets a socket whose pipe is already broken.
    if (offline) pipe->Break(true);
    network.pipes.push_back(pipe);
    return std::make_unique<PipeSocket>(std::move(pipe));
}

std::unique_ptr<platform::HttpRequest> NetworkPort::Get(const std::string& url,
                                                        const platform::HttpLimits& limits) {
    // The delay is read once, so changing it later leaves this request alone. With a delay of 1.5
    // s and a limit of 2 s the round trip of 3 s fails after 2.
    const double roundTrip = 2 * delay;
    const double timeLimit = Seconds(limits.time).count();
    if (offline) return std::make_unique<DelayedResponse>(network, 0, Failure("no network"));
    if (roundTrip > timeLimit) {
        return std::make_unique<DelayedResponse>(network, timeLimit, Failure("timed out"));
    }
    return std::make_unique<DelayedResponse>(network, roundTrip,
                                             Fetch(network.RunningServer(), url, limits));
}

void NetworkPort::Drop() {
    BreakPipes(true);
}

void NetworkPort::DropSilently() {
    BreakPipes(false);
}

void NetworkPort::DropSilently(std::string_view path) {
    BreakPipes(false, path);
}

void NetworkPort::SetOffline(bool isOffline) {
    offline = isOffline;
    if (offline) DropSilently();
}

// Without a path it breaks all pipes of this port. They stay in the list, which Advance tidies.
void NetworkPort::BreakPipes(bool noticed, std::optional<std::string_view> path) {
    for (const auto& pipe : network.pipes) {
        if (pipe->Uses(*this) && (!path || pipe->Path() == *path)) pipe->Break(noticed);
    }
}

NetworkPort& Network::AddPort() {
    const std::size_t number = ports.size() + 1;
    std::string address = "10." + std::to_string((number >> 16) & 0xFF) + "." +
                          std::to_string((number >> 8) & 0xFF) + "." +
                          std::to_string(number & 0xFF);
    return ports.emplace_back(*this, std::move(address));
}

Network::Network(std::uint64_t seed, server::Config config)
    : config(std::move(config)),
      environment(std::make_unique<VirtualEnvironment>(seed, kStartTime)),
      database(server::Database::OpenInMemory()) {
    StartServer();
}

// Defined here because the header only declares the types that the members own.
Network::~Network() = default;

void Network::Advance(double seconds) {
    environment->Advance(seconds);
    // After the clock and before the tick, so that the server works on messages due in this very
    // frame.
    for (const auto& pipe : pipes) pipe->DeliverTo(server.get());
    if (server && Now() >= nextTick) {
        // Counted from now, so a long step brings one tick and no catching up.
        nextTick = Now() + Seconds(server::Server::kTickInterval).count();
        server->Tick();
    }
    std::erase_if(pipes, [](const auto& pipe) { return pipe->IsSpent(); });
}

double Network::Now() const {
    return environment->Now();
}

void Network::SkipDate(std::int64_t seconds) {
    environment->SkipDate(seconds);
}

void Network::StopServer() {
    server.reset();
    // The list is emptied before the first pipe closes. Sockets still hold their own share of a
    // pipe and can read how it ended.
    for (const auto& pipe : std::exchange(pipes, {})) pipe->Close();
}

void Network::StartServer() {
    if (!server) server = std::make_unique<server::Server>(config, *environment, *database);
}

}  // namespace sim
