#include "protocol/codec.h"

namespace protocol {
namespace {

// A number is written seven bits at a time, lowest first; the top bit says that more follow.
constexpr int kDigitBits = 7;
constexpr std::uint64_t kDigitMask = 0x7F;
constexpr std::uint64_t kMoreFollow = 0x80;
constexpr int kNumberBits = 64;

}  // namespace

void Writer::Write(const std::string& text) {
    WriteNumber(text.size());
    bytes += text;
}

void Writer::WriteNumber(std::uint64_t number) {
    for (; number > kDigitMask; number >>= kDigitBits) {
        WriteByte(static_cast<std::uint8_t>((number & kDigitMask) | kMoreFollow));
    }
    WriteByte(static_cast<std::uint8_t>(number));
}

// The sign goes into the lowest bit, so that small negative numbers stay short.
void Writer::WriteSignedNumber(std::int64_t number) {
    const std::uint64_t doubled = static_cast<std::uint64_t>(number) << 1;
    WriteNumber(number < 0 ? ~doubled : doubled);
}

void Reader::Read(bool& value) {
    const std::uint64_t number = ReadNumber();
    if (number > 1) Fail();
    value = number == 1;
}

void Reader::Read(std::string& text) {
    const std::size_t length = ReadCount();
    text = rest.substr(0, length);
    rest.remove_prefix(length);
}

std::uint64_t Reader::ReadNumber() {
    std::uint64_t number = 0;
    for (int shift = 0; shift < kNumberBits && !rest.empty(); shift += kDigitBits) {
        const std::uint64_t byte = static_cast<std::uint8_t>(rest.front());
        rest.remove_prefix(1);
        const std::uint64_t digit = byte & kDigitMask;
        if (((digit << shift) >> shift) != digit) break;
        number |= digit << shift;
        if ((byte & kMoreFollow) == 0) return number;
    }
    Fail();
    return 0;
}

std::int64_t Reader::ReadSignedNumber() {
    const std::uint64_t number = ReadNumber();
    const std::uint64_t half = number >> 1;
    return static_cast<std::int64_t>((number & 1) != 0 ? ~half : half);
}

// Every item takes at least a byte, so a count cannot ask for more memory than the message earns.
std::size_t Reader::ReadCount() {
    const std::uint64_t count = ReadNumber();
    if (count <= rest.size()) return count;
    Fail();
    return 0;
}

void Reader::Fail() {
    failed = true;
    rest = {};
}

}  // namespace protocol
