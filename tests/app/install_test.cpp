/*
 * Installs the build into a temporary prefix, then starts the installed server and game from the
 * root folder and checks that the server can read its files and the game draws a frame. The server
 * has to come first, because the game is given the address that the server prints.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>

#include "support/child_process.h"
#include "support/temporary_folder.h"
#include "support/virtual_display.h"

namespace baloot {
namespace {

using support::ChildProcess;
using testing::HasSubstr;
using testing::Not;

// What `cmake --install` writes runs from any folder: each program finds its assets beside it.
TEST(InstallTest, TheInstalledGameAndServerRunFromAnotherFolder) {
    const support::TemporaryFolder prefix;
    const support::TemporaryFolder data;
    ChildProcess install({"cmake", "--install", BALOOT_BUILD_DIR, "--prefix", prefix.Path()});
    ASSERT_EQ(install.Wait(), 0) << install.Output();

    const std::string bin = prefix.Path() + "/bin/";
    // Port 0 lets the system pick a free port, so the address is known only once the server has
    // printed it.
    ChildProcess server({"env", "-C", "/", bin + "baloot-server", "--listen", "127.0.0.1:0",
                         "--data-dir", data.Path() + "/server"});
    const std::string url = server.AwaitLine("Listening on ");
    EXPECT_THAT(server.Output(), Not(HasSubstr("Cannot read")));

    const support::VirtualDisplay screen(360, 640);
    ChildProcess game({"env", "-C", "/", screen.Variable(), "LSAN_OPTIONS=detect_leaks=0",
                       bin + "baloot", "--data-dir", data.Path() + "/game", "--server", url,
                       "--size", "360x640", "--milestones"});
    EXPECT_THAT(game.AwaitLine("first frame drawn"), HasSubstr("ms")) << game.Output();
    EXPECT_EQ(game.Stop(SIGTERM), 0) << game.Output();
}

}  // namespace
}  // namespace baloot
