/*
 * Speaks just enough HTTP and WebSocket over a blocking socket, plain or through OpenSSL, to act
 * as a client of a server on loopback. Fill moves received bytes into inbox, and TakeHeader and
 * TakeMessage cut whole units off its front, so a unit may arrive in any number of pieces. Upgrade
 * comes before Send and Receive. Time limits are set on the socket itself, so a read can come back
 * empty while the connection is still open. ConnectAttempt stands apart: it starts a connection
 * without blocking and watches for an answer.
 */
#include "support/bare_socket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace support {
namespace {

constexpr std::string_view kHeaderEnd = "\r\n\r\n";

// The framing of RFC 6455.
constexpr std::uint8_t kFinalBit = 0x80;
constexpr std::uint8_t kMaskBit = 0x80;
constexpr std::uint8_t kOpcodeBits = 0x0F;
constexpr std::uint8_t kTwoByteLength = 126;
constexpr std::uint8_t kEightByteLength = 127;
constexpr std::size_t kShortHeaderBytes = 2;
constexpr std::string_view kMaskThatChangesNothing{"\0\0\0\0", 4};

std::size_t ExtraLengthBytes(std::uint8_t lengthCode) {
    if (lengthCode == kEightByteLength) return 8;
    return lengthCode == kTwoByteLength ? 2 : 0;
}

// Lengths up to 125 are their own code; 126 to 65535 take code 126 and two more bytes, and 65536
// and up take code 127 and eight.
std::uint8_t LengthCode(std::size_t length) {
    if (length > UINT16_MAX) return kEightByteLength;
    return length >= kTwoByteLength ? kTwoByteLength : static_cast<std::uint8_t>(length);
}

[[noreturn]] void Fail(int descriptor, const char* call) {
    // Saved first, because close may overwrite errno. The descriptor is closed here because the
    // callers run inside constructors, and a constructor that throws gets no destructor call.
    const int error = errno;
    close(descriptor);
    throw std::system_error(error, std::generic_category(), call);
}

bool IsIpv6(const std::string& source) {
    return source.find(':') != std::string::npos;
}

// The address of a source, or of the server on loopback for an empty one, in the source's family.
sockaddr_storage AddressOf(const std::string& source, std::uint16_t port) {
    sockaddr_storage storage{};
    if (IsIpv6(source)) {
        auto& address = reinterpret_cast<sockaddr_in6&>(storage);
        address.sin6_family = AF_INET6;
        address.sin6_port = htons(port);
        if (inet_pton(AF_INET6, source.c_str(), &address.sin6_addr) != 1) {
            throw std::invalid_argument("not an IPv6 address: " + source);
        }
    } else {
        auto& address = reinterpret_cast<sockaddr_in&>(storage);
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (!source.empty() && inet_pton(AF_INET, source.c_str(), &address.sin_addr) != 1) {
            throw std::invalid_argument("not an IPv4 address: " + source);
        }
    }
    return storage;
}

socklen_t LengthOf(const sockaddr_storage& address) {
    return address.ss_family == AF_INET6 ? sizeof(sockaddr_in6) : sizeof(sockaddr_in);
}

void Bind(int descriptor, const std::string& source) {
    sockaddr_storage address{};
    try {
        address = AddressOf(source, 0);
    } catch (const std::invalid_argument&) {
        close(descriptor);
        throw;
    }
    // The port is chosen at connect, for the whole four-tuple, so that one address can open more
    // connections than there are ephemeral ports.
    const int on = 1;
    setsockopt(descriptor, IPPROTO_IP, IP_BIND_ADDRESS_NO_PORT, &on, sizeof on);
    if (bind(descriptor, reinterpret_cast<const sockaddr*>(&address), LengthOf(address)) != 0) {
        Fail(descriptor, "bind");
    }
}

[[noreturn]] void FailTls(const char* call) {
    std::string reason(256, '\0');
    ERR_error_string_n(ERR_get_error(), reason.data(), reason.size());
    reason.resize(reason.find('\0'));
    throw std::system_error(ECONNABORTED, std::generic_category(),
                            std::string(call) + ": " + reason);
}

}  // namespace

TlsTrust::TlsTrust(const std::string& certificateFile) : context(SSL_CTX_new(TLS_client_method())) {
    // OpenSSL writes to its socket with write(), which raises SIGPIPE on a connection that the
    // server has ended; a client that is told so by the answer needs no signal.
    std::signal(SIGPIPE, SIG_IGN);
    // With peer verification on and no other roots loaded, a handshake succeeds only for a
    // certificate that the given file vouches for.
    SSL_CTX_set_verify(context, SSL_VERIFY_PEER, nullptr);
    if (SSL_CTX_load_verify_locations(context, certificateFile.c_str(), nullptr) != 1) {
        SSL_CTX_free(context);
        throw std::runtime_error("cannot read a certificate from " + certificateFile);
    }
}

TlsTrust::~TlsTrust() {
    SSL_CTX_free(context);
}

std::string LoopbackSource(std::uint8_t block, std::uint32_t number) {
    // Block 2 and number 0 give the last three bytes 2, 0, 1, and number 255 carries over to 2, 1,
    // 0. Numbers up to 65534 stay inside their block.
    const in_addr address = {
        htonl((std::uint32_t{127} << 24 | std::uint32_t{block} << 16) + number + 1)};
    std::string text(INET_ADDRSTRLEN, '\0');
    inet_ntop(AF_INET, &address, text.data(), INET_ADDRSTRLEN);
    text.resize(text.find('\0'));
    return text;
}

BareSocket::BareSocket(std::uint16_t port, const SocketOptions& options)
    : descriptor(
          socket(IsIpv6(options.source) ? AF_INET6 : AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    if (descriptor < 0) throw std::system_error(errno, std::generic_category(), "socket");
    const int on = 1;
    setsockopt(descriptor, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    // On Linux the send limit bounds connect as well, so it is set before connecting.
    SetLongestWait(options.longestWait);
    // The buffer size has to be set before connect, because the window scale is agreed on in the
    // opening handshake.
    if (options.receiveBuffer > 0) {
        setsockopt(descriptor, SOL_SOCKET, SO_RCVBUF, &options.receiveBuffer,
                   sizeof options.receiveBuffer);
    }
    if (!options.source.empty()) Bind(descriptor, options.source);

    // The server is reached at the loopback address of the source's family, since the socket was
    // made for that family.
    sockaddr_storage address = AddressOf(IsIpv6(options.source) ? "::1" : "", port);
    if (connect(descriptor, reinterpret_cast<const sockaddr*>(&address), LengthOf(address)) != 0) {
        Fail(descriptor, "connect");
    }
    if (options.tls != nullptr) Handshake(*options.tls);
}

BareSocket::~BareSocket() {
    SSL_free(tls);
    close(descriptor);
}

void BareSocket::Handshake(const TlsTrust& trust) {
    tls = SSL_new(trust.Context());
    // The certificate has to name the IPv4 loopback address, also when the connection runs over
    // IPv6.
    if (tls == nullptr || SSL_set_fd(tls, descriptor) != 1 ||
        SSL_set1_host(tls, "127.0.0.1") != 1 || SSL_connect(tls) != 1) {
        // When this throws out of the constructor, the destructor does not run, so both are
        // released by hand.
        SSL_free(std::exchange(tls, nullptr));
        close(descriptor);
        FailTls("the TLS handshake");
    }
}

ssize_t BareSocket::Write(std::string_view bytes) const {
    if (tls == nullptr) return send(descriptor, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    // SSL_write is not meant for zero bytes; an empty text counts as sent, so SendBytes reports
    // success.
    if (bytes.empty()) return 0;
    return SSL_write(tls, bytes.data(), static_cast<int>(bytes.size()));
}

// A wait that ran out is EAGAIN and a clean end 0, as with recv.
ssize_t BareSocket::Read(char* bytes, std::size_t count) {
    if (tls == nullptr) return recv(descriptor, bytes, count, 0);
    const int read = SSL_read(tls, bytes, static_cast<int>(count));
    if (read > 0) return read;
    switch (SSL_get_error(tls, read)) {
        case SSL_ERROR_WANT_READ:
        case SSL_ERROR_WANT_WRITE:
            // When the socket's time limit runs out, OpenSSL asks for a retry; EAGAIN tells Fill
            // that the connection is still open.
            errno = EAGAIN;
            return -1;
        case SSL_ERROR_ZERO_RETURN:
            return 0;
        default:
            errno = ECONNRESET;
            return -1;
    }
}

void BareSocket::Upgrade(std::string_view path) {
    RequestUpgrade(path);
    std::optional<bool> upgraded;
    while (!(upgraded = TakeUpgrade())) {
        if (!Fill()) throw std::runtime_error("the server did not answer the handshake");
    }
    if (!*upgraded) throw std::runtime_error("the server did not upgrade");
}

void BareSocket::RequestUpgrade(std::string_view path) {
    SendBytes("GET " + std::string(path) +
              " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: Upgrade\r\nUpgrade: websocket\r\n"
              "Sec-WebSocket-Version: 13\r\nSec-WebSocket-Key: AAAAAAAAAAAAAAAAAAAAAA==\r\n\r\n");
}

std::optional<bool> BareSocket::TakeUpgrade() {
    const std::optional<std::string> header = TakeHeader();
    // No value means that the header is still incomplete, while false means a complete answer
    // other than 101.
    if (!header) return std::nullopt;
    return header->starts_with("HTTP/1.1 101");
}

std::optional<std::string> BareSocket::TakeHeader() {
    const std::size_t end = inbox.find(kHeaderEnd);
    if (end == std::string::npos) return std::nullopt;
    std::string header = inbox.substr(0, end);
    // Only the header goes; frames that arrived right behind it stay in inbox for TakeMessage.
    inbox.erase(0, end + kHeaderEnd.size());
    return header;
}

void BareSocket::SetLongestWait(std::chrono::milliseconds wait) {
    // Zero would mean no limit at all.
    const auto millis = std::max<std::chrono::milliseconds::rep>(wait.count(), 1);
    // 1500 ms become 1 s and 500000 µs, as tv_usec must stay below a million.
    const timeval limit = {.tv_sec = millis / 1000, .tv_usec = millis % 1000 * 1000};
    setsockopt(descriptor, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    setsockopt(descriptor, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
}

bool BareSocket::SendBytes(std::string_view bytes) const {
    return Write(bytes) == std::ssize(bytes);
}

bool BareSocket::Send(std::string_view message, Opcode opcode) const {
    const std::uint8_t lengthCode = LengthCode(message.size());
    // A message of 300 bytes starts with the final bit and the opcode, then the mask bit with code
    // 126, then the length as 1 and 44, high byte first, since 1 * 256 + 44 = 300.
    std::string frame = {static_cast<char>(kFinalBit | static_cast<std::uint8_t>(opcode)),
                         static_cast<char>(kMaskBit | lengthCode)};
    for (std::size_t left = ExtraLengthBytes(lengthCode); left > 0; --left) {
        frame += static_cast<char>(message.size() >> (8 * (left - 1)));
    }
    return SendBytes(frame.append(kMaskThatChangesNothing).append(message));
}

// False means that nothing came, and ended tells whether more still can. mostBytes has to be above
// zero, because a plain read of no bytes returns 0 and would pass for the server's end.
bool BareSocket::Fill(std::size_t mostBytes) {
    if (ended) return false;
    const std::size_t before = inbox.size();
    inbox.resize(before + mostBytes);
    const ssize_t count = Read(inbox.data() + before, mostBytes);
    inbox.resize(before + static_cast<std::size_t>(std::max<ssize_t>(count, 0)));
    ended = count == 0 || (count < 0 && errno != EAGAIN && errno != EINTR);
    return count > 0;
}

std::optional<std::string> BareSocket::TakeMessage() {
    while (inbox.size() >= kShortHeaderBytes) {
        const auto opcode = static_cast<Opcode>(inbox.front() & kOpcodeBits);
        // Frames from a server carry no mask, so the second byte is the length code as it stands.
        const auto lengthCode = static_cast<std::uint8_t>(inbox[1]);
        const std::size_t header = kShortHeaderBytes + ExtraLengthBytes(lengthCode);
        if (inbox.size() < header) break;
        std::size_t length = header == kShortHeaderBytes ? lengthCode : 0;
        // Rebuilds the length from its high byte on: 1 and 44 give 300 again.
        for (std::size_t at = kShortHeaderBytes; at < header; ++at) {
            length = (length << 8) | static_cast<std::uint8_t>(inbox[at]);
        }
        // The subtraction cannot wrap, as the whole header is known to be there, whereas header +
        // length could for a huge length.
        if (inbox.size() - header < length) break;

        std::string payload = inbox.substr(header, length);
        inbox.erase(0, header + length);
        // Frames of other kinds are dropped, and whole frames behind a Close are still read.
        if (opcode == Opcode::Binary) return payload;
        if (opcode == Opcode::Close) ended = true;
    }
    return std::nullopt;
}

std::optional<std::string> BareSocket::Receive() {
    do {
        // Messages already in inbox come first, so they are delivered even after the end. The time
        // limit holds for each read, not for the whole wait.
        if (std::optional<std::string> message = TakeMessage()) return message;
    } while (Fill());
    return std::nullopt;
}

bool BareSocket::WaitForEnd() {
    while (Receive()) {
    }
    // False when a time limit stopped the loop while the connection was still open.
    return ended;
}

ConnectAttempt::ConnectAttempt(std::uint16_t port, const std::string& source)
    : descriptor(socket(IsIpv6(source) ? AF_INET6 : AF_INET,
                        SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0)) {
    if (descriptor < 0) throw std::system_error(errno, std::generic_category(), "socket");
    Bind(descriptor, source);
    sockaddr_storage address = AddressOf(IsIpv6(source) ? "::1" : "", port);
    // A nonblocking connect normally reports EINPROGRESS, and the handshake goes on in the
    // background.
    if (connect(descriptor, reinterpret_cast<const sockaddr*>(&address), LengthOf(address)) != 0 &&
        errno != EINPROGRESS) {
        Fail(descriptor, "connect");
    }
}

ConnectAttempt::~ConnectAttempt() {
    close(descriptor);
}

bool ConnectAttempt::Unanswered() const {
    tcp_info info{};
    socklen_t length = sizeof info;
    getsockopt(descriptor, IPPROTO_TCP, TCP_INFO, &info, &length);
    // The socket stays in this state from sending its SYN until the server replies or the kernel
    // gives up.
    return info.tcpi_state == TCP_SYN_SENT;
}

bool ConnectAttempt::AwaitAnswer(std::chrono::milliseconds longest) const {
    pollfd ready{.fd = descriptor, .events = POLLOUT, .revents = 0};
    // A refusal wakes poll as well, so true means some outcome and not necessarily a connection. A
    // negative limit waits without end.
    return poll(&ready, 1, static_cast<int>(longest.count())) == 1;
}

}  // namespace support
