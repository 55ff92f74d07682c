#include "support/bare_socket.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <system_error>

namespace support {
namespace {

constexpr timeval kLongestWait = {.tv_sec = 20, .tv_usec = 0};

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

std::uint8_t LengthCode(std::size_t length) {
    if (length > UINT16_MAX) return kEightByteLength;
    return length >= kTwoByteLength ? kTwoByteLength : static_cast<std::uint8_t>(length);
}

}  // namespace

BareSocket::BareSocket(std::uint16_t port)
    : descriptor(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    if (descriptor < 0) throw std::system_error(errno, std::generic_category(), "socket");
    const int on = 1;
    setsockopt(descriptor, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    setsockopt(descriptor, SOL_SOCKET, SO_RCVTIMEO, &kLongestWait, sizeof kLongestWait);
    setsockopt(descriptor, SOL_SOCKET, SO_SNDTIMEO, &kLongestWait, sizeof kLongestWait);

    const sockaddr_in address = {AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}, {}};
    if (connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        const int error = errno;
        close(descriptor);
        throw std::system_error(error, std::generic_category(), "connect");
    }
}

BareSocket::~BareSocket() {
    close(descriptor);
}

void BareSocket::Upgrade(std::string_view path) {
    constexpr std::string_view kHeaderEnd = "\r\n\r\n";
    SendBytes("GET " + std::string(path) +
              " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: Upgrade\r\nUpgrade: websocket\r\n"
              "Sec-WebSocket-Version: 13\r\nSec-WebSocket-Key: AAAAAAAAAAAAAAAAAAAAAA==\r\n\r\n");
    while (inbox.find(kHeaderEnd) == std::string::npos) {
        if (!Fill()) throw std::runtime_error("the server did not answer the handshake");
    }
    if (!inbox.starts_with("HTTP/1.1 101")) throw std::runtime_error("the server did not upgrade");
    inbox.erase(0, inbox.find(kHeaderEnd) + kHeaderEnd.size());
}

bool BareSocket::SendBytes(std::string_view bytes) const {
    return send(descriptor, bytes.data(), bytes.size(), MSG_NOSIGNAL) == std::ssize(bytes);
}

bool BareSocket::Send(std::string_view message, Opcode opcode) const {
    const std::uint8_t lengthCode = LengthCode(message.size());
    std::string frame = {static_cast<char>(kFinalBit | static_cast<std::uint8_t>(opcode)),
                         static_cast<char>(kMaskBit | lengthCode)};
    for (std::size_t left = ExtraLengthBytes(lengthCode); left > 0; --left) {
        frame += static_cast<char>(message.size() >> (8 * (left - 1)));
    }
    return SendBytes(frame.append(kMaskThatChangesNothing).append(message));
}

bool BareSocket::Fill() {
    if (ended) return false;
    std::array<char, 4096> buffer;
    const ssize_t count = recv(descriptor, buffer.data(), buffer.size(), 0);
    if (count > 0) inbox.append(buffer.data(), static_cast<std::size_t>(count));
    ended = count == 0 || (count < 0 && errno != EAGAIN);
    return count > 0;
}

std::optional<std::string> BareSocket::TakeMessage() {
    while (inbox.size() >= kShortHeaderBytes) {
        const auto opcode = static_cast<Opcode>(inbox.front() & kOpcodeBits);
        const auto lengthCode = static_cast<std::uint8_t>(inbox[1]);
        const std::size_t header = kShortHeaderBytes + ExtraLengthBytes(lengthCode);
        if (inbox.size() < header) break;
        std::size_t length = header == kShortHeaderBytes ? lengthCode : 0;
        for (std::size_t at = kShortHeaderBytes; at < header; ++at) {
            length = (length << 8) | static_cast<std::uint8_t>(inbox[at]);
        }
        if (inbox.size() - header < length) break;

        std::string payload = inbox.substr(header, length);
        inbox.erase(0, header + length);
        if (opcode == Opcode::Binary) return payload;
        if (opcode == Opcode::Close) ended = true;
    }
    return std::nullopt;
}

std::optional<std::string> BareSocket::Receive() {
    do {
        if (std::optional<std::string> message = TakeMessage()) return message;
    } while (Fill());
    return std::nullopt;
}

bool BareSocket::WaitForEnd() {
    while (Receive()) {
    }
    return ended;
}

}  // namespace support
