/*
 * Pins the wire format byte by byte, then checks that decoding returns extreme values unchanged
 * and gives an empty result for input that is cut short, too long or out of range.
 */
#include "protocol/codec.h"

#include <gtest/gtest.h>

#include <limits>

#include "protocol/backend.h"

namespace protocol {
namespace {

using namespace std::string_literals;

struct Sample {
    static constexpr auto kType = BackendCall::ReadProfile;
    std::uint32_t count = 0;
    std::int64_t number = 0;
    std::optional<std::string> text;
    std::vector<bool> flags;
    TextMap map;

    bool operator==(const Sample&) const = default;
};

TEST(Codec, WritesTheDocumentedBytes) {
    // 300 is written as AC 02, seven bits at a time from the lowest; -2 becomes 3, as the sign is
    // folded into the lowest bit; the text is 01 for present, its length 2 and its bytes.
    EXPECT_EQ(Encode(Sample{300, -2, "a\0"s, {true, false}, {{"k", "v"}}}),
              "\x07\xAC\x02\x03\x01\x02"
              "a\0\x02\x01\0\x01\x01k\x01v"s);
    EXPECT_EQ(Encode(Call<ReadFriends>{7, {}}), "\x08\x07");
    EXPECT_EQ(Encode(Reply{7, Status::Ok, EncodeFields(std::vector<Profile>())}),
              "\x80\x07\0\x01\0"s);
}

TEST(Codec, ReadsBackExtremesButNoShorterOrLongerMessage) {
    using Limits = std::numeric_limits<std::int64_t>;
    for (const std::int64_t number : {Limits::min(), Limits::max(), std::int64_t{0}}) {
        const Sample sample{UINT32_MAX, number, std::string(200, 'x'), {true}, {{"", ""}}};
        const std::string bytes = Encode(sample);
        EXPECT_EQ(Decode<Sample>(bytes), sample);
        EXPECT_FALSE(Decode<Sample>(bytes + '\0'));
        for (std::size_t length = 0; length < bytes.size(); ++length) {
            EXPECT_FALSE(Decode<Sample>(bytes.substr(0, length))) << length;
        }
    }
}

TEST(Codec, RefusesValuesOutOfRange) {
    EXPECT_FALSE(DecodeFields<bool>("\x02"));
    // 80 02 is 256, one more than fits, and the next line is 2^32 in the same way.
    EXPECT_FALSE(DecodeFields<std::uint8_t>("\x80\x02"));
    EXPECT_FALSE(DecodeFields<std::int32_t>("\x80\x80\x80\x80\x10"));
    EXPECT_FALSE(DecodeFields<std::uint64_t>(std::string(9, '\xFF') + "\x02"));
    EXPECT_FALSE(DecodeFields<std::uint64_t>(std::string(10, '\x80') + '\0'));
    // A count of 4294967295 with nothing after it.
    EXPECT_FALSE(DecodeFields<std::vector<Done>>("\xFF\xFF\xFF\xFF\x0F"));
    EXPECT_FALSE(Decode<Call<ReadTime>>(Encode(Call<ReadFriends>{})));
}

}  // namespace
}  // namespace protocol
