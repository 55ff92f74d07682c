#include "support/bare_socket.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

namespace support {
namespace {

// A plain listening socket on 127.0.0.1, to see the peers' addresses as a server sees them.
class Listener {
public:
    Listener() : descriptor(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in address = {AF_INET, 0, {htonl(INADDR_LOOPBACK)}, {}};
        bind(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(descriptor, 8);
        socklen_t length = sizeof address;
        getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
    }
    ~Listener() { close(descriptor); }

    std::string AcceptedPeer() const {
        sockaddr_in peer{};
        socklen_t length = sizeof peer;
        const int accepted = accept(descriptor, reinterpret_cast<sockaddr*>(&peer), &length);
        close(accepted);
        char text[INET_ADDRSTRLEN] = {};
        inet_ntop(AF_INET, &peer.sin_addr, text, sizeof text);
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
        const std::string source = LoopbackSource(static_cast<std::uint8_t>(block), number);
        EXPECT_EQ(source, expected);
        const BareSocket socket(listener.port, {.source = source});
        EXPECT_EQ(listener.AcceptedPeer(), source);
    }
    const BareSocket plain(listener.port);
    EXPECT_EQ(listener.AcceptedPeer(), "127.0.0.1");
}

TEST(BareSocketTest, RefusesASourceThatIsNoAddressOfThisHost) {
    const Listener listener;
    EXPECT_THROW(BareSocket(listener.port, {.source = "not an address"}), std::invalid_argument);
    EXPECT_THROW(BareSocket(listener.port, {.source = "192.0.2.1"}), std::system_error);
}

}  // namespace
}  // namespace support
