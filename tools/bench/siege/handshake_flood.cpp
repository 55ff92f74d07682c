#include <openssl/bio.h>
#include <openssl/ssl.h>

#include <memory>
#include <stdexcept>

#include "bench/siege/dialer.h"
#include "bench/siege/ways_in.h"

namespace siege {
namespace {

// The ClientHello that a TLS client sends first, made once and sent on every connection: the
// server does all its work for each, key exchange and signature, and the crowd none.
std::string ClientHello() {
    const std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> context(
        SSL_CTX_new(TLS_client_method()), SSL_CTX_free);
    const std::unique_ptr<SSL, decltype(&SSL_free)> client(SSL_new(context.get()), SSL_free);
    BIO* written = BIO_new(BIO_s_mem());
    SSL_set_bio(client.get(), BIO_new(BIO_s_mem()), written);
    SSL_set_connect_state(client.get());
    SSL_do_handshake(client.get());
    char* bytes = nullptr;
    const long length = BIO_get_mem_data(written, &bytes);
    if (length <= 0) throw std::runtime_error("OpenSSL wrote no ClientHello");
    return {bytes, static_cast<std::size_t>(length)};
}

}  // namespace

HandshakeFloodResult RunHandshakeFlood(const Target& target, const Addresses& addresses,
                                       const HandshakeFloodPlan& plan) {
    std::vector<std::string> sources;
    for (std::size_t slot = 0; slot < plan.addresses * plan.inFlight; ++slot) {
        sources.push_back(addresses[slot % plan.addresses]);
    }
    const std::string hello = ClientHello();
    Dialer dialer(target.port, std::move(sources),
                  {.greeting = [&hello](std::size_t) { return hello; },
                   .heard = [](std::size_t, std::string_view) { return Dialer::Verdict::HangUp; }});
    const Dialer::Tally tally = dialer.RunUntil(Clock::now() + plan.length);
    return {.connects = tally.connects,
            .answered = tally.hungUp,
            .refused = tally.refused + tally.dropped,
            .timedOut = tally.timedOut,
            .unopened = tally.unopened};
}

}  // namespace siege
