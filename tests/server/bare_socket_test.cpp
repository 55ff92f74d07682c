/*
 * Checks the raw test client over real sockets: which source address it connects from, which
 * sources it refuses, and how it gets on with a TLS server. The address tests pair it with a
 * listener in the same thread, which works because the kernel completes a connection into the
 * listen backlog before anyone accepts it. The TLS test starts a server process instead and makes
 * its certificates with the openssl command, so that tool has to be installed.
 */
#include "support/bare_socket.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "support/server_process.h"
#include "support/temporary_folder.h"

namespace support {
namespace {

// A plain listening socket on 127.0.0.1, or on ::1, to see the peers' addresses as a server sees
// them.
class Listener {
public:
    explicit Listener(int family = AF_INET)
        : descriptor(socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        // This storage has the size and alignment for either family, but bind wants the length of
        // the family actually in use.
        sockaddr_storage address{};
        socklen_t length = sizeof(sockaddr_in);
        if (family == AF_INET6) {
            auto& v6 = reinterpret_cast<sockaddr_in6&>(address);
            v6.sin6_family = AF_INET6;
            v6.sin6_addr = in6addr_loopback;
            length = sizeof v6;
        } else {
            auto& v4 = reinterpret_cast<sockaddr_in&>(address);
            v4.sin_family = AF_INET;
            v4.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        }
        bind(descriptor, reinterpret_cast<sockaddr*>(&address), length);
        listen(descriptor, 8);
        // The port was left at 0, so the kernel picked a free one at bind; only now can it be read
        // back.
        getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &length);
        // Both keep the port in the same place.
        port = ntohs(reinterpret_cast<sockaddr_in&>(address).sin_port);
    }
    ~Listener() { close(descriptor); }

    // Blocks until a connection is queued, then takes the oldest one and closes it at once. Call
    // it once for every socket made, or the next check sees an earlier peer.
    std::string AcceptedPeer() const {
        sockaddr_storage peer{};
        socklen_t length = sizeof peer;
        const int accepted = accept(descriptor, reinterpret_cast<sockaddr*>(&peer), &length);
        close(accepted);
        char text[INET6_ADDRSTRLEN] = {};
        if (peer.ss_family == AF_INET6) {
            inet_ntop(AF_INET6, &reinterpret_cast<sockaddr_in6&>(peer).sin6_addr, text,
                      sizeof text);
        } else {
            inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in&>(peer).sin_addr, text, sizeof text);
        }
        return text;
    }

    int descriptor;
    std::uint16_t port = 0;
};

TEST(BareSocketTest, ConnectsFromTheChosenLoopbackAddress) {
    const Listener listener;
    for (const auto& [block, number, expected] : {std::tuple{1, 0u, "127.1.0.1"},
                                                  {1, 4000u, "127.1.15.161"},
                                                  {200, 65'535u, "127.201.0.0"}}) {
        // The number counts from 1 in the last two bytes: 4000 gives 4001 = 15 * 256 + 161, and
        // 65535 gives 65536, which carries and turns 200 into 201.
        const std::string source = LoopbackSource(static_cast<std::uint8_t>(block), number);
        EXPECT_EQ(source, expected);
        const BareSocket socket(listener.port, {.source = source});
        EXPECT_EQ(listener.AcceptedPeer(), source);
    }
    const BareSocket plain(listener.port);
    EXPECT_EQ(listener.AcceptedPeer(), "127.0.0.1");
}

TEST(BareSocketTest, AnIpv6SourceConnectsToIpv6Loopback) {
    const Listener listener(AF_INET6);
    const BareSocket socket(listener.port, {.source = "::1"});
    EXPECT_EQ(listener.AcceptedPeer(), "::1");
}

TEST(BareSocketTest, RefusesASourceThatIsNoAddressOfThisHost) {
    const Listener listener;
    // Text that does not parse is an invalid argument, while a well-formed address that this host
    // does not own comes back as a system error. The two that parse are from ranges reserved for
    // documentation.
    EXPECT_THROW(BareSocket(listener.port, {.source = "not an address"}), std::invalid_argument);
    EXPECT_THROW(BareSocket(listener.port, {.source = "192.0.2.1"}), std::system_error);
    EXPECT_THROW(BareSocket(listener.port, {.source = "2001:db8::zz"}), std::invalid_argument);
    EXPECT_THROW(BareSocket(listener.port, {.source = "2001:db8::1"}), std::system_error);
}

// A self-signed certificate for 127.0.0.1 and its key, in the folder.
void MakeCertificate(const std::string& folder, const std::string& name) {
    const std::string command =
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -subj /CN=test "
        "-addext subjectAltName=IP:127.0.0.1 -keyout '" +
        folder + "/" + name + ".key' -out '" + folder + "/" + name + ".pem' 2>/dev/null";
    // A failed assertion returns from this helper only; the test that called it goes on.
    ASSERT_EQ(std::system(command.c_str()), 0);
}

TEST(BareSocketTest, SpeaksTlsToAServerWhoseCertificateItTrustsAndToNoOther) {
    const TemporaryFolder folder;
    MakeCertificate(folder.Path(), "own");
    MakeCertificate(folder.Path(), "other");
    const ServerProcess server({"--listen", "127.0.0.1:0", "--data-dir", folder.Path(),
                                "--tls-cert", folder.Path() + "/own.pem", "--tls-key",
                                folder.Path() + "/own.key"});
    const std::uint16_t port = server.AwaitAddress().port;
    const TlsTrust own(folder.Path() + "/own.pem");
    const TlsTrust other(folder.Path() + "/other.pem");

    BareSocket upgraded(port, {.tls = &own});
    upgraded.Upgrade("/backend");
    BareSocket page(port, {.tls = &own});
    ASSERT_TRUE(page.SendBytes("GET /health HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
    // The reply may come in pieces, so the header is tried again after each fill. A failed fill
    // ends the test, where the loop would otherwise never finish.
    std::optional<std::string> header;
    while (!(header = page.TakeHeader())) ASSERT_TRUE(page.Fill());
    EXPECT_TRUE(header->starts_with("HTTP/1.1 200")) << *header;

    // The server presents own.pem, so a client that trusts only other.pem already fails in its
    // constructor.
    EXPECT_THROW(BareSocket(port, {.tls = &other}), std::system_error);
    EXPECT_THROW(BareSocket(port, {.tls = nullptr}).Upgrade("/backend"), std::runtime_error);
}

}  // namespace
}  // namespace support
