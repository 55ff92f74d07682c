/*
 * Alternates between gathering a header byte by byte and skipping the payload it announces, with
 * the progress of both kept in members so that a frame may be split anywhere between calls.
 */
#include "server/net/frame_counter.h"

#include <algorithm>

namespace server {
namespace {

constexpr unsigned kMasked = 0x80;
constexpr unsigned kLengthBits = 0x7F;
constexpr unsigned kTwoByteLength = 126;
constexpr unsigned kEightByteLength = 127;
constexpr std::size_t kMaskBytes = 4;

}  // namespace

std::size_t FrameCounter::Count(std::string_view bytes) {
    std::size_t frames = 0;
    while (!bytes.empty()) {
        if (payloadLeft > 0) {
            const std::size_t skipped = std::min<std::uint64_t>(payloadLeft, bytes.size());
            payloadLeft -= skipped;
            bytes.remove_prefix(skipped);
            continue;
        }
        header[headerBytes++] = static_cast<unsigned char>(bytes.front());
        bytes.remove_prefix(1);
        // The second byte must be in before HeaderLength() reads it: a masked frame with length
        // code 126 then needs 2 + 2 + 4 = 8 bytes.
        if (headerBytes < 2 || headerBytes < HeaderLength()) continue;
        // An empty payload leaves this at zero, so the next byte starts another header.
        payloadLeft = PayloadLength();
        headerBytes = 0;
        ++frames;
    }
    return frames;
}

std::size_t FrameCounter::HeaderLength() const {
    const unsigned length = header[1] & kLengthBits;
    const std::size_t extended = length == kTwoByteLength ? 2 : length == kEightByteLength ? 8 : 0;
    return 2 + extended + ((header[1] & kMasked) != 0 ? kMaskBytes : 0);
}

std::uint64_t FrameCounter::PayloadLength() const {
    const unsigned length = header[1] & kLengthBits;
    if (length < kTwoByteLength) return length;
    const std::size_t digits = length == kTwoByteLength ? 2 : 8;
    std::uint64_t total = 0;
    // The most significant byte comes first: 0x01, 0x00 gives 256.
    for (std::size_t index = 0; index < digits; ++index) total = (total << 8) | header[2 + index];
    return total;
}

}  // namespace server
