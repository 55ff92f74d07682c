#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "support/bare_socket.h"
#include "support/server_process.h"
#include "support/temporary_folder.h"

namespace server {
namespace {

using namespace std::chrono_literals;
using support::BareSocket;
using support::ConnectAttempt;

struct BarCase {
    const char* listen;
    std::string refused;
    std::string other;
};

// A source that the server refuses at accept is turned away by the system for a moment: its next
// attempt stays unanswered while another source's gets in, and its system's later try is answered.
TEST(SourceBarTest, ASourceRefusedAtAcceptIsDroppedForAMomentAndOthersAreNot) {
    const BarCase cases[] = {
        {"127.0.0.1:0", support::LoopbackSource(40, 1), support::LoopbackSource(40, 2)},
        {"[::]:0", "::1", support::LoopbackSource(40, 3)},
        // An IPv4 source of a listener on IPv6 comes with an IPv4 header.
        {"[::]:0", support::LoopbackSource(40, 4), "::1"},
    };
    for (const BarCase& barCase : cases) {
        SCOPED_TRACE(barCase.listen + (" from " + barCase.refused));
        const support::TemporaryFolder folder;
        // One connection from each address, ever.
        const support::ServerProcess server({"--listen", barCase.listen, "--data-dir",
                                             folder.Path(), "--connection-rate-per-address",
                                             "0.0001/1"});
        const std::uint16_t port = server.AwaitAddress().port;

        BareSocket first(port, {.source = barCase.refused});
        first.Upgrade("/backend");
        BareSocket refused(port, {.source = barCase.refused});
        ASSERT_TRUE(refused.WaitForEnd());

        const ConnectAttempt barred(port, barCase.refused);
        const ConnectAttempt other(port, barCase.other);
        ASSERT_TRUE(other.AwaitAnswer(20s));
        EXPECT_FALSE(other.Unanswered());
        EXPECT_TRUE(barred.Unanswered());
        EXPECT_TRUE(barred.AwaitAnswer(20s));
    }
}

// A source at its share of sockets may get one as soon as another of its sockets ends, so its
// next attempt is answered at once.
TEST(SourceBarTest, ASourceRefusedForItsShareOfSocketsIsNotHeldOff) {
    const support::TemporaryFolder folder;
    const support::ServerProcess server(
        {"--listen", "127.0.0.1:0", "--data-dir", folder.Path(), "--connections-per-address", "1"});
    const std::uint16_t port = server.AwaitAddress().port;
    const std::string source = support::LoopbackSource(40, 5);

    BareSocket held(port, {.source = source});
    BareSocket refused(port, {.source = source});
    ASSERT_TRUE(refused.WaitForEnd());
    const ConnectAttempt next(port, source);
    const ConnectAttempt other(port, support::LoopbackSource(40, 6));
    ASSERT_TRUE(other.AwaitAnswer(20s));
    EXPECT_FALSE(next.Unanswered());
}

}  // namespace
}  // namespace server
