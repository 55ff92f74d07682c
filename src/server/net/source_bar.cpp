#include "server/net/source_bar.h"

#include <linux/filter.h>
#include <sys/socket.h>
#include <algorithm>
#include <array>
#include <cstdint>
#include <ranges>
#include <span>
#include <vector>

namespace server {
namespace {

using Program = std::vector<sock_filter>;
using boost::asio::ip::address;

// What a filter returns: the length of the packet to keep.
constexpr std::uint32_t kKeep = 0xFFFF'FFFF;
constexpr std::uint32_t kDrop = 0;
// Loads from the IP header, whatever stands before it.
constexpr std::uint32_t kNetwork = static_cast<std::uint32_t>(SKF_NET_OFF);
constexpr std::uint32_t kIpv4Source = 12;
constexpr std::uint32_t kIpv6Source = 8;
constexpr std::uint32_t kVersionBits = 0xF0;
constexpr std::uint32_t kIpv6Version = 0x60;

sock_filter Statement(std::uint16_t code, std::uint32_t value) {
    return {.code = code, .jt = 0, .jf = 0, .k = value};
}

sock_filter JumpIfEqual(std::uint32_t value, std::uint8_t ifEqual, std::uint8_t otherwise) {
    return {.code = BPF_JMP | BPF_JEQ | BPF_K, .jt = ifEqual, .jf = otherwise, .k = value};
}

// Drops the packet whose source, the words from `offset` of its IP header, is `words`. A word that
// differs skips the rest: a load and a comparison for each later word, and the drop.
void AddMatch(Program& program, std::uint32_t offset, std::span<const std::uint32_t> words) {
    for (std::size_t index = 0; index < words.size(); ++index) {
        const auto later = static_cast<std::uint8_t>(words.size() - 1 - index);
        program.push_back(Statement(BPF_LD | BPF_W | BPF_ABS,
                                    kNetwork + offset + static_cast<std::uint32_t>(4 * index)));
        program.push_back(JumpIfEqual(words[index], 0, static_cast<std::uint8_t>(2 * later + 1)));
    }
    program.push_back(Statement(BPF_RET | BPF_K, kDrop));
}

// The four words of an IPv6 address, as a filter loads them.
std::array<std::uint32_t, 4> WordsOf(const boost::asio::ip::address_v6& source) {
    const auto bytes = source.to_bytes();
    std::array<std::uint32_t, 4> words{};
    for (std::size_t index = 0; index < bytes.size(); ++index) {
        words[index / 4] = words[index / 4] << 8 | bytes[index];
    }
    return words;
}

// An IPv4 peer of a listener on IPv6 arrives with an IPv4 header.
address Plain(const address& source) {
    if (source.is_v6() && source.to_v6().is_v4_mapped()) {
        return boost::asio::ip::make_address_v4(boost::asio::ip::v4_mapped, source.to_v6());
    }
    return source;
}

// Looks at the version of the IP header, then compares its source with each barred one.
Program FilterOf(const std::map<address, SourceBar::Time>& barred) {
    Program ipv4;
    Program ipv6;
    for (const auto& [source, until] : barred) {
        if (source.is_v4()) {
            const std::uint32_t word = source.to_v4().to_uint();
            AddMatch(ipv4, kIpv4Source, std::span(&word, 1));
        } else {
            AddMatch(ipv6, kIpv6Source, WordsOf(source.to_v6()));
        }
    }
    ipv4.push_back(Statement(BPF_RET | BPF_K, kKeep));
    ipv6.push_back(Statement(BPF_RET | BPF_K, kKeep));

    Program program{
        Statement(BPF_LD | BPF_B | BPF_ABS, kNetwork),
        Statement(BPF_ALU | BPF_AND | BPF_K, kVersionBits),
        JumpIfEqual(kIpv6Version, 0, 1),
        Statement(BPF_JMP | BPF_JA, static_cast<std::uint32_t>(ipv4.size())),
    };
    program.insert(program.end(), ipv4.begin(), ipv4.end());
    program.insert(program.end(), ipv6.begin(), ipv6.end());
    return program;
}

// The system reads no value for it, yet wants room for one.
void Detach(int descriptor) {
    const int unused = 0;
    setsockopt(descriptor, SOL_SOCKET, SO_DETACH_FILTER, &unused, sizeof unused);
}

}  // namespace

void SourceBar::Bar(const address& source, Time now) {
    const auto [found, added] = barred.try_emplace(Plain(source), now + kLength);
    if (!added) {
        found->second = now + kLength;
        return;
    }
    if (barred.size() > kMostBarred) {
        barred.erase(found);
        return;
    }
    Install();
}

void SourceBar::Lift(Time now) {
    if (std::erase_if(barred, [now](const auto& entry) { return entry.second <= now; }) > 0) {
        Install();
    }
}

std::optional<SourceBar::Time> SourceBar::NextLifting() const {
    if (barred.empty()) return std::nullopt;
    return std::ranges::min(barred | std::views::values);
}

void SourceBar::Clear(int accepted) {
    // Fails harmlessly where no filter was inherited.
    Detach(accepted);
}

// A filter that cannot be installed leaves every source to be refused at accept, which is slower
// but as safe.
void SourceBar::Install() {
    if (barred.empty()) return Detach(listening);
    Program program = FilterOf(barred);
    const sock_fprog filter{.len = static_cast<unsigned short>(program.size()),
                            .filter = program.data()};
    setsockopt(listening, SOL_SOCKET, SO_ATTACH_FILTER, &filter, sizeof filter);
}

}  // namespace server
