#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "core/foundations/settings.h"
#include "engine/runtime/runtime.h"
#include "platform/net/server_address.h"

namespace platform {
class HttpClient;
class LinkOpener;
class Transport;
}  // namespace platform

namespace baloot {

struct Catalogue;

// Everything that reaches the app from outside. What is referred to must outlive the app.
struct Seams {
    const engine::Clock& clock;
    engine::FileStore& files;
    std::uint64_t seed;
    // Provides the screen, the speaker and the device's controls.
    std::function<void(engine::Runtime&)> provideHost;
    platform::LinkOpener& links;
    platform::ServerAddress server;
    platform::Transport& transport;
    platform::HttpClient& http;
};

// One device's whole game, from the clients of the server to the screens. It starts with the first
// frame of its runtime. Destroying it without Save is like killing it.
class App {
public:
    // Throws engine::FileError when the player's files cannot be used.
    App(const Seams& seams, const Catalogue& catalogue, const Settings& settings);
    App(const App&) = delete;
    App& operator=(const App&) = delete;
    ~App();

    engine::Runtime& GetRuntime() { return runtime; }
    // Writes what has changed since the end of the last frame.
    void Save();

private:
    struct Clients;

    // Before the runtime, whose components use the clients to their end.
    std::unique_ptr<Clients> clients;
    engine::Runtime runtime;
};

}  // namespace baloot
