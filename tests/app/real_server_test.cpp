/*
 * Runs the app against the server's real program, over real sockets and with both sides' files in
 * temporary folders. The app has no window, so each wait drives its frames by hand until a
 * condition holds. A new start of the app or the server reuses the same folder, which is how the
 * tests show what survives a restart.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <optional>

#include "app/app.h"
#include "engine/ui/canvas.h"
#include "platform/net/curl_http_client.h"
#include "platform/net/websocket_transport.h"
#include "platform/storage/disk_file_store.h"
#include "services/backend/backend_manager.h"
#include "services/player/player_data.h"
#include "shell/ui_manager.h"
#include "sim/device.h"
#include "support/server_process.h"

namespace baloot {
namespace {

constexpr int kStartingCoins = 4000;

// The whole app, without a window, on real files and real sockets to the server's program.
struct RealServerTest : testing::Test {
    // Ends any earlier server process and starts another on the same data folder, so accounts
    // outlive it. Returns the URL that the new one prints.
    std::string StartServer(const std::string& authority) {
        serverProcess.emplace(
            std::vector<std::string>{"--listen", authority, "--data-dir", serverFolder.Path()});
        return serverProcess->AwaitLine("Listening on ");
    }

    // Replaces the running app, if there is one, by a new one on the same files, which is a
    // restart as far as the app can tell.
    void StartApp() {
        const auto provideHost = [this](engine::Runtime& runtime) { hardware.ProvideTo(runtime); };
        app.emplace(Seams{clock, files, 1, provideHost, links, address, transport, http},
                    sim::GameCatalogue(), Settings{});
    }

    template <class T>
    T& Get() {
        return app->GetRuntime().Use<T>();
    }

    bool RunUntil(const std::function<bool()>& condition) {
        return support::Eventually([&] {
            app->GetRuntime().RunFrame(0.02F);
            return condition();
        });
    }

    // Tries again after every frame until a widget of that name is shown and takes the tap, so
    // callers need not wait for the screen first.
    bool Tap(const std::string& name) {
        return RunUntil([&] {
            auto& canvas = Get<ui::Canvas>();
            return canvas.Tap(canvas.Root().FindShown(name));
        });
    }

    bool ReachHomeWith(int coins) {
        return RunUntil([&] {
            const auto& shell = Get<UIManager>();
            return shell.IsShown(Screens::HOME) && !shell.IsShown(Screens::BUSY) &&
                   Get<PlayerData>().GetBalance() == coins;
        });
    }

    void SignInForTheFirstTime() {
        StartApp();
        ASSERT_TRUE(Tap("guestLogin"));
        ASSERT_TRUE(ReachHomeWith(kStartingCoins));
        account = Get<BackendManager>().BackendID;
    }

    // The order of these members matters. The address comes from starting the server, which needs
    // the folder and the process above it, and the transport needs the address. The app comes
    // after all that it is built on, so it is destroyed before them.
    support::TemporaryFolder serverFolder;
    support::TemporaryFolder appFolder;
    std::optional<support::ServerProcess> serverProcess;
    platform::ServerAddress address =
        platform::ServerAddress::Parse(StartServer("127.0.0.1:0")).value();
    engine::SystemClock clock;
    platform::DiskFileStore files{appFolder.Path()};
    engine::HeadlessDevice hardware;
    platform::RecordingLinkOpener links;
    platform::WebSocketTransport transport{address};
    platform::CurlHttpClient http;
    std::optional<App> app;
    std::string account;
};

TEST_F(RealServerTest, AFirstRunReachesHomeAndARestartGoesStraightThere) {
    // An ASSERT in a helper leaves only the helper, so this wrapper is what stops the test when
    // signing in fails.
    ASSERT_NO_FATAL_FAILURE(SignInForTheFirstTime());
    ASSERT_TRUE(Tap("GiftBox"));
    ASSERT_TRUE(ReachHomeWith(kStartingCoins + 500));

    StartApp();
    // Nothing is tapped after the restart: the app has to sign in again by itself from its files.
    ASSERT_TRUE(ReachHomeWith(kStartingCoins + 500));
    EXPECT_EQ(Get<BackendManager>().BackendID, account);
    EXPECT_FALSE(Get<UIManager>().RootOf(Screens::LANGUAGE));
}

TEST_F(RealServerTest, WithTheServerDownThereIsAMessageAndARetryThatWorks) {
    ASSERT_NO_FATAL_FAILURE(SignInForTheFirstTime());
    app.reset();
    serverProcess->Stop(SIGKILL);

    StartApp();
    const std::string failed =
        Get<UIManager>().Sibling<SkinManager>().Text(MessageText::LoginFailed);
    ASSERT_TRUE(RunUntil([&] {
        const auto saysSo = [&failed](const ui::Widget& each) { return each.Text() == failed; };
        return static_cast<bool>(Get<ui::Canvas>().Root().FindShown(saysSo));
    }));

    // The new server must listen on the very port that the first one was given, because the
    // transport keeps using that address.
    StartServer(address.Authority());
    ASSERT_TRUE(Tap("okBt"));
    ASSERT_TRUE(Tap("guestLogin"));
    ASSERT_TRUE(ReachHomeWith(kStartingCoins));
    EXPECT_EQ(Get<BackendManager>().BackendID, account);
}

}  // namespace
}  // namespace baloot
