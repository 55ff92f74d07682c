/*
 * Checks that the client reuses a TLS session when it asks the same server again. A small server
 * on its own thread answers one connection at a time and closes it, so each request needs a new
 * handshake, and the server counts those that resumed an earlier session. The certificate is made
 * in a temporary folder, loaded by the server and handed to the client by path, so the server has
 * to be constructed first.
 */
#include "platform/net/curl_http_client.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "support/child_process.h"
#include "support/temporary_folder.h"
#include "throwaway_certificate.h"

namespace platform {
namespace {

// Answers every GET on a loopback port with "ok" over TLS, and counts the handshakes that resumed a
// session.
class CountingTlsPages {
public:
    explicit CountingTlsPages(const std::string& folder)
        : context(SSL_CTX_new(TLS_server_method()), SSL_CTX_free),
          listening(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        // The files must be written before the context can load them.
        MakeThrowawayCertificate(Certificate(folder), folder + "/key");
        if (SSL_CTX_use_certificate_chain_file(context.get(), Certificate(folder).c_str()) != 1 ||
            SSL_CTX_use_PrivateKey_file(context.get(), (folder + "/key").c_str(),
                                        SSL_FILETYPE_PEM) != 1) {
            throw std::runtime_error("cannot load the certificate");
        }
        // The port is left at zero, so the system picks a free one; getsockname then reads back
        // which it was.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        auto* name = reinterpret_cast<sockaddr*>(&address);
        if (bind(listening, name, length) != 0 || listen(listening, 8) != 0 ||
            getsockname(listening, name, &length) != 0) {
            throw std::runtime_error("cannot listen");
        }
        port = ntohs(address.sin_port);
        // Started last, when the context, the socket and the port are ready, because the thread
        // uses the members at once.
        serving = std::thread([this] { Serve(); });
    }
    // Ends the wait for the next connection.
    ~CountingTlsPages() {
        // Shutting the socket down makes the blocked accept4 fail, which ends the loop in Serve.
        // The descriptor is closed only after the join, so its number cannot be given to something
        // else while the thread still uses it.
        shutdown(listening, SHUT_RDWR);
        serving.join();
        close(listening);
    }
    CountingTlsPages(const CountingTlsPages&) = delete;
    CountingTlsPages& operator=(const CountingTlsPages&) = delete;

    static std::string Certificate(const std::string& folder) { return folder + "/cert"; }
    std::string Url() const { return "https://127.0.0.1:" + std::to_string(port) + "/health"; }
    int Resumed() const { return resumed; }

private:
    void Serve() {
        // A failed accept ends the thread. The peer is closed here even when Answer returns early,
        // since SSL_free does not close a descriptor set with SSL_set_fd.
        for (int peer = 0; (peer = accept4(listening, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
            Answer(peer);
            close(peer);
        }
    }

    void Answer(int peer) {
        const std::unique_ptr<SSL, decltype(&SSL_free)> tls(SSL_new(context.get()), SSL_free);
        SSL_set_fd(tls.get(), peer);
        if (SSL_accept(tls.get()) != 1) return;
        // Counted before the answer is sent, so a client that has its response also sees the new
        // count.
        if (SSL_session_reused(tls.get()) == 1) ++resumed;
        std::string request(4096, '\0');
        std::size_t received = 0;
        // A request may arrive in several pieces; reading goes on until the blank line that ends
        // the headers.
        while (request.find("\r\n\r\n") == std::string::npos) {
            const int read = SSL_read(tls.get(), request.data() + received,
                                      static_cast<int>(request.size() - received));
            if (read <= 0) return;
            received += static_cast<std::size_t>(read);
        }
        // The length of 3 covers "ok" and the line break. Closing the connection keeps the client
        // from sending its next request over the same one, which would need no handshake.
        const std::string answer =
            "HTTP/1.1 200 OK\r\nContent-Length: 3\r\nConnection: close\r\n\r\nok\n";
        SSL_write(tls.get(), answer.data(), static_cast<int>(answer.size()));
        SSL_shutdown(tls.get());
    }

    std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> context;
    int listening;
    std::uint16_t port = 0;
    // Raised on the serving thread and read by the test, hence atomic.
    std::atomic<int> resumed = 0;
    std::thread serving;
};

HttpResponse Fetch(CurlHttpClient& http, const std::string& url) {
    const auto request = http.Get(url, {});
    // Poll gives null until the response is there. The response is returned as a copy because the
    // request ends with this function.
    if (!support::Eventually([&] { return request->Poll() != nullptr; })) return {"no answer", {}};
    return *request->Poll();
}

// The probe and the pictures come from the game's server again and again.
TEST(CurlHttpClient, ARequestResumesTheTlsSessionOfTheLastOneToItsServer) {
    const support::TemporaryFolder folder;
    const CountingTlsPages pages(folder.Path());
    CurlHttpClient http(CountingTlsPages::Certificate(folder.Path()));
    for (int request = 0; request < 3; ++request) {
        const HttpResponse response = Fetch(http, pages.Url());
        EXPECT_TRUE(response.Ok()) << response.error;
        // The first handshake has nothing to resume, so the count stays one behind the number of
        // requests made: 0, 1, 2.
        EXPECT_EQ(pages.Resumed(), request);
    }
}

}  // namespace
}  // namespace platform
