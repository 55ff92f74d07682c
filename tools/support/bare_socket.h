#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct ssl_ctx_st;
struct ssl_st;

namespace support {

// The client's side of TLS for a test server on loopback: it trusts one certificate alone, and
// checks that it names 127.0.0.1.
class TlsTrust {
public:
    // Throws std::runtime_error when the file holds no certificate.
    explicit TlsTrust(const std::string& certificateFile);
    ~TlsTrust();
    TlsTrust(const TlsTrust&) = delete;
    TlsTrust& operator=(const TlsTrust&) = delete;

    ssl_ctx_st* Context() const { return context; }

private:
    ssl_ctx_st* context;
};

struct SocketOptions {
    // The loopback address (127.x.y.z) to connect from, as a household of its own would; empty for
    // the system's choice. An IPv6 address, one that lo holds, connects to ::1, which a server
    // that listens on [::] answers beside IPv4.
    std::string source;
    // Bounds the connect and every later wait.
    std::chrono::milliseconds longestWait{20'000};
    // Bytes that the system buffers for reading, 0 for its default. A small buffer makes a slow
    // reader slow at the server too.
    int receiveBuffer = 0;
    // Speaks TLS over the connection, trusting what this trusts; plain when null. The handshake is
    // done before the constructor returns.
    const TlsTrust* tls = nullptr;
};

// The loopback address `number` places after 127.`block`.0.0: a source address of its own for each
// household, none of them 127.0.0.1.
std::string LoopbackSource(std::uint8_t block, std::uint32_t number);

// A blocking connection to a loopback port that speaks just enough WebSocket to misbehave on
// purpose, and is light enough to be opened by the ten thousand. No wait lasts over 20 s, unless
// the options say otherwise.
class BareSocket {
public:
    enum class Opcode : std::uint8_t { Binary = 0x2, Close = 0x8, Ping = 0x9 };

    // Both throw std::runtime_error when they fail.
    explicit BareSocket(std::uint16_t port, const SocketOptions& options = {});
    void Upgrade(std::string_view path);

    ~BareSocket();
    BareSocket(const BareSocket&) = delete;
    BareSocket& operator=(const BareSocket&) = delete;

    // Upgrade in two steps, for a caller that waits for many sockets at once: the request, then,
    // after each Fill, whether the whole answer has arrived (nothing while it has not). The answer
    // is taken from the bytes that arrived; a refusal is false.
    void RequestUpgrade(std::string_view path);
    std::optional<bool> TakeUpgrade();
    // The status line and headers of an HTTP answer, once they have all arrived.
    std::optional<std::string> TakeHeader();

    // Applies from the next wait on.
    void SetLongestWait(std::chrono::milliseconds wait);

    // Both answer false once the connection has ended.
    bool SendBytes(std::string_view bytes) const;
    bool Send(std::string_view message, Opcode opcode = Opcode::Binary) const;

    // Waits for some bytes, up to `mostBytes`. False when the connection has ended or the wait was
    // too long.
    bool Fill(std::size_t mostBytes = 4096);
    // The next whole message among the bytes that have arrived.
    std::optional<std::string> TakeMessage();
    // Waits for the next message.
    std::optional<std::string> Receive();
    // Reads on, and answers whether the server ended the connection.
    bool WaitForEnd();

    int Descriptor() const { return descriptor; }
    // Whether the server has ended the connection, as far as the bytes read so far tell.
    bool Ended() const { return ended; }

private:
    // Both answer what send and recv would.
    ssize_t Write(std::string_view bytes) const;
    ssize_t Read(char* bytes, std::size_t count);
    void Handshake(const TlsTrust& trust);

    int descriptor;
    ssl_st* tls = nullptr;
    std::string inbox;
    bool ended = false;
};

// A connect that is started from a loopback source and left under way, for a test that looks at
// what the server's system makes of it. Throws as BareSocket does.
class ConnectAttempt {
public:
    ConnectAttempt(std::uint16_t port, const std::string& source);
    ~ConnectAttempt();
    ConnectAttempt(const ConnectAttempt&) = delete;
    ConnectAttempt& operator=(const ConnectAttempt&) = delete;

    // Whether the system still waits for the server's system to answer its attempts.
    bool Unanswered() const;
    // Waits for an answer, a connection or a refusal, up to `longest`; false when none came.
    bool AwaitAnswer(std::chrono::milliseconds longest) const;

private:
    int descriptor;
};

}  // namespace support
