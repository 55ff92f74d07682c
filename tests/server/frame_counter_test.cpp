/*
 * Feeds a stream of six masked frames to a FrameCounter, cut into pieces of different sizes, and
 * expects the counts that the calls return to add up to six each time.
 */
#include "server/net/frame_counter.h"

#include <gtest/gtest.h>

#include <string>

namespace server {
namespace {

// A masked frame, as a client sends it, with a payload of so many bytes.
std::string Frame(std::size_t payload) {
    std::string frame = "\x82";
    if (payload < 126) {
        frame += static_cast<char>(0x80 | payload);
    } else if (payload <= 0xFFFF) {
        // 126 in the low seven bits announces a 16-bit length, high byte first: a payload of 126
        // adds 0x00 0x7E.
        frame += "\xFE";
        for (const int shift : {8, 0}) frame += static_cast<char>((payload >> shift) & 0xFF);
    } else {
        frame += "\xFF";
        for (int shift = 56; shift >= 0; shift -= 8) {
            frame += static_cast<char>((payload >> shift) & 0xFF);
        }
    }
    return frame + std::string(4, '\x5A') + std::string(payload, '\x01');
}

TEST(FrameCounterTest, CountsFramesOfEveryLengthHoweverTheBytesArePieced) {
    const std::string stream =
        Frame(0) + Frame(0) + Frame(125) + Frame(126) + Frame(70'000) + Frame(3);
    // One-byte pieces split every header, so the counter has to carry its position from call to
    // call.
    for (const std::size_t piece : {stream.size(), std::size_t{1}, std::size_t{7}}) {
        FrameCounter counter;
        std::size_t frames = 0;
        for (std::size_t at = 0; at < stream.size(); at += piece) {
            frames += counter.Count(std::string_view(stream).substr(at, piece));
        }
        EXPECT_EQ(frames, 6U) << piece;
    }
}

}  // namespace
}  // namespace server
