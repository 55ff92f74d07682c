/*
 * Supplies clocks and random bytes from the system, and derives bounded numbers from any
 * Environment's bytes.
 */
#include "server/environment.h"

#include <openssl/rand.h>

#include <stdexcept>

namespace server {

std::uint64_t RandomBelow(Environment& environment, std::uint64_t bound) {
    std::uint64_t number = 0;
    for (const char byte : environment.RandomBytes(sizeof number)) {
        // Packs eight bytes, first one highest; the cast keeps bytes above 127 from sign-extending
        // over the others.
        number = (number << 8) | static_cast<unsigned char>(byte);
    }
    return number % bound;
}

std::chrono::milliseconds SystemEnvironment::Uptime() const {
    // The steady clock ignores changes to the system time, so intervals measured with it stay
    // right.
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now);
}

std::int64_t SystemEnvironment::UnixTime() const {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::seconds>(now).count();
}

std::string SystemEnvironment::RandomBytes(std::size_t count) {
    std::string bytes(count, '\0');
    // RAND_bytes returns 1 only on success; otherwise the buffer must not be used as random.
    if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<int>(count)) != 1) {
        throw std::runtime_error("the system's random source failed");
    }
    return bytes;
}

}  // namespace server
