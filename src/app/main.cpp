#include <fmt/core.h>
#include <malloc.h>

#include <cstdlib>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "app/app.h"
#include "app/asset_folder.h"
#include "app/milestones.h"
#include "app/options.h"
#include "app/window_shape.h"
#include "engine/host/host.h"
#include "engine/runtime/clock.h"
#include "platform/device/folder_lock.h"
#include "platform/device/link_opener.h"
#include "platform/net/curl_http_client.h"
#include "platform/net/websocket_transport.h"
#include "platform/storage/disk_file_store.h"
#include "server/embedded_server.h"
#include "shell/catalogue/catalogue.h"

namespace baloot {
namespace {

constexpr int kExitBadOptions = 2;

// Most frames redraw a small box. A software renderer spends more waking a thread for each core
// than it spends drawing such a box, so it gets two, unless whoever started the game chose.
void LimitSoftwareRendererThreads() {
    setenv("LP_NUM_THREADS", "2", /*overwrite=*/0);
}

struct Content {
    Catalogue catalogue;
    std::optional<ui::Bitmap> icon;
    std::vector<engine::ReadyPicture> firstScreen;
};

Content LoadContent(const std::string& assets) {
    Catalogue catalogue = Catalogue::Load(assets);
    std::optional<ui::Bitmap> icon = catalogue.windowIcon.LoadPixels();
    std::vector<engine::ReadyPicture> firstScreen =
        engine::PreparePictures(FirstScreenPictures(catalogue));
    return {std::move(catalogue), std::move(icon), std::move(firstScreen)};
}

// A picture is decoded, resized and copied into a texture through buffers of megabytes that live
// for a moment. Allocated apart from the heap, they go back to the system when they are freed,
// instead of leaving the heap ever larger. The allocator would raise this threshold after the first
// one.
void ReturnLargeBuffers() {
    constexpr int kLargeBytes = 128 * 1024;
    mallopt(M_MMAP_THRESHOLD, kLargeBytes);
}

// None when the options name a server.
std::unique_ptr<server::EmbeddedServer> StartOwnServer(const Options& options,
                                                       const std::string& assets) {
    if (options.server) return nullptr;
    return std::make_unique<server::EmbeddedServer>(options.dataDir + "/server", assets);
}

// Tests of the window name a file for its still frames in the environment.
engine::WindowOptions WindowWithTestHooks(const Options& options) {
    engine::WindowOptions window = WindowFor(options);
    if (const char* file = std::getenv("BALOOT_STILL_FRAME")) window.stillFrameFile = file;
    return window;
}

std::uint64_t FreshSeed() {
    std::random_device source;
    return std::uniform_int_distribution<std::uint64_t>()(source);
}

void Play(const Options& options) {
    ReturnLargeBuffers();
    const platform::FolderLock lock(options.dataDir);
    const std::string assets = AssetFolder();
    // Opening the window is the longest wait of a start, so the content, the icon and the pictures
    // of the first screen load meanwhile, and the app's own server starts.
    std::future<Content> loading = std::async(std::launch::async, &LoadContent, assets);
    std::future<std::unique_ptr<server::EmbeddedServer>> starting =
        std::async(std::launch::async, &StartOwnServer, std::cref(options), assets);
    engine::Host host(WindowWithTestHooks(options));
    Content content = loading.get();
    const Catalogue& catalogue = content.catalogue;
    if (content.icon) host.SetIcon(std::move(*content.icon));
    host.Preload(std::move(content.firstScreen));

    const std::unique_ptr<server::EmbeddedServer> ownServer = starting.get();
    const platform::ServerAddress address =
        options.server ? *options.server : platform::ServerAddress::Parse(ownServer->Url()).value();

    const engine::SystemClock clock;
    platform::DiskFileStore files(options.dataDir);
    platform::SystemLinkOpener links;
    // A message from the server wakes a still window.
    platform::WebSocketTransport transport(address, options.serverAuthority,
                                           [&host] { host.Wake(); });
    platform::CurlHttpClient http(options.serverAuthority);
    const Seams seams{
        .clock = clock,
        .files = files,
        .seed = FreshSeed(),
        .provideHost = [&host](engine::Runtime& runtime) { host.ProvideTo(runtime); },
        .links = links,
        .server = address,
        .transport = transport,
        .http = http,
    };
    App app(seams, catalogue, options.settings);
    std::optional<Milestones> milestones;
    if (options.milestones) milestones.emplace(app.GetRuntime(), host.onPresented, stdout);
    host.Run(app.GetRuntime());
    app.Save();
}

}  // namespace
}  // namespace baloot

int main(int argc, char** argv) {
    baloot::LimitSoftwareRendererThreads();
    try {
        const baloot::Options options =
            baloot::ParseOptions({argv + 1, argv + argc}, BALOOT_VERSION);
        if (options.reply.empty()) {
            engine::SetLogLevel(options.logLevel);
            baloot::Play(options);
        }
        fmt::print("{}", options.reply);
        return EXIT_SUCCESS;
    } catch (const baloot::OptionError& error) {
        fmt::print(stderr, "baloot: {}\n", error.what());
        return baloot::kExitBadOptions;
    } catch (const std::exception& error) {
        fmt::print(stderr, "baloot: {}\n", error.what());
        return EXIT_FAILURE;
    }
}
