#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace support {

// A blocking connection to a loopback port that speaks just enough WebSocket to misbehave on
// purpose, and is light enough to be opened by the ten thousand. No wait lasts over 20 s.
class BareSocket {
public:
    enum class Opcode : std::uint8_t { Binary = 0x2, Close = 0x8, Ping = 0x9 };

    // Both throw std::runtime_error when they fail.
    explicit BareSocket(std::uint16_t port);
    void Upgrade(std::string_view path);

    ~BareSocket();
    BareSocket(const BareSocket&) = delete;
    BareSocket& operator=(const BareSocket&) = delete;

    // Both answer false once the connection has ended.
    bool SendBytes(std::string_view bytes) const;
    bool Send(std::string_view message, Opcode opcode = Opcode::Binary) const;

    // Waits for some bytes. False when the connection has ended or the wait was too long.
    bool Fill();
    // The next whole message among the bytes that have arrived.
    std::optional<std::string> TakeMessage();
    // Waits for the next message.
    std::optional<std::string> Receive();
    // Reads on, and answers whether the server ended the connection.
    bool WaitForEnd();

    int Descriptor() const { return descriptor; }

private:
    int descriptor;
    std::string inbox;
    bool ended = false;
};

}  // namespace support
