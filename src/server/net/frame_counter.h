#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace server {

// Follows the WebSocket frames in the bytes that a peer sends, as they arrive in pieces of any
// size, and counts the frames that begin. The socket library passes over empty frames without a
// word, so without a count a stream of them would cost the server its time and the peer nothing.
class FrameCounter {
public:
    // The frames whose headers end in these bytes, which follow those given before.
    std::size_t Count(std::string_view bytes);

private:
    static constexpr std::size_t kLongestHeader = 14;

    // How long the header is, once its first two bytes are known.
    std::size_t HeaderLength() const;
    std::uint64_t PayloadLength() const;

    std::array<unsigned char, kLongestHeader> header{};
    std::size_t headerBytes = 0;
    std::uint64_t payloadLeft = 0;
};

}  // namespace server
