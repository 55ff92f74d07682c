/*
 * Checks that a parsed WebSocket address turns paths into HTTP URLs on its own host and port, and
 * that malformed or misleading URLs are refused.
 */
#include "platform/net/server_address.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(ServerAddress, ResolvesPathsAgainstTheServer) {
    const std::pair<const char*, const char*> cases[] = {
        {"ws://127.0.0.1:7420", "http://127.0.0.1:7420/a.png"},
        {"wss://Cards.Example/", "https://cards.example:443/a.png"},
        {"ws://[::1]:9", "http://[::1]:9/a.png"},
    };
    for (const auto& [url, resolved] : cases) {
        const ServerAddress server = ServerAddress::Parse(url).value();
        // The second case shows the normal form: wss becomes https, the host goes to lower case
        // and the missing port becomes 443.
        EXPECT_EQ(server.Resolve("/a.png"), resolved);
        EXPECT_EQ(ServerAddress::OfHttpUrl(resolved), server);
        // Two leading slashes usually name another host in a URL; here the result must stay on
        // this server.
        EXPECT_EQ(ServerAddress::OfHttpUrl(server.Resolve("//elsewhere/a.png")), server);
        EXPECT_EQ(server.Resolve("http://elsewhere/a.png"), "http://elsewhere/a.png");
    }
}

TEST(ServerAddress, RefusesWhatIsNoServerOrDisguisesItsHost) {
    for (const char* url : {"", "host:1", "http://host", "ws://", "ws://host:", "ws://host:0",
                            "ws://host:65536", "ws://host/path", "ws://[::1"}) {
        EXPECT_FALSE(ServerAddress::Parse(url)) << url;
    }
    for (const char* url : {"file:///etc/passwd", "ftp://host/", "/a.png", "http://good@evil/",
                            "http://good:80@evil/", "http://good\\@evil/", "http://good#@evil/",
                            "http://good%2eevil/", "http://good/a\r\nHost: evil"}) {
        EXPECT_FALSE(ServerAddress::OfHttpUrl(url)) << url;
    }
}

}  // namespace
}  // namespace platform
