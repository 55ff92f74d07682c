#include "bench/siege/crowds.h"
#include "protocol/envelope.h"

namespace siege {
namespace {

// A binary message of one byte that is not its last piece, and an empty piece to follow it.
const std::string kBegun("\x02\x81\0\0\0\0x", 7);
const std::string kEmptyPiece("\x00\x80\0\0\0\0", 6);
// Sent at once, so that the server has something to do for every read.
constexpr std::size_t kPiecesAtOnce = 1000;

}  // namespace

StutterResult RunStutter(const Target& target, const Addresses& addresses,
                         const StutterPlan& plan) {
    StutterResult result;
    const Clock::time_point start = Clock::now();
    const Clock::time_point end = start + plan.length;
    const auto socket = Connect({target.port, addresses[0]}, protocol::kBackendPath, end);
    std::string pieces;
    for (std::size_t count = 0; count < kPiecesAtOnce; ++count) pieces += kEmptyPiece;
    socket->SendBytes(kBegun);
    while (Clock::now() < end && socket->SendBytes(pieces)) result.frames += kPiecesAtOnce;
    if (Clock::now() < end) result.closedAfter = Clock::now() - start;
    return result;
}

}  // namespace siege
