#pragma once

#include <cstdint>

namespace engine {

// A seeded generator (SplitMix64) whose draws are the same on every machine. Not for secrets.
class Random {
public:
    explicit Random(std::uint64_t seed) : state(seed) {}

    std::uint64_t Bits() {
        state += 0x9E3779B97F4A7C15;
        std::uint64_t mixed = (state ^ (state >> 30)) * 0xBF58476D1CE4E5B9;
        mixed = (mixed ^ (mixed >> 27)) * 0x94D049BB133111EB;
        return mixed ^ (mixed >> 31);
    }

    // Uniform in [min, max); min when that range is empty.
    int Next(int min, int max) {
        if (max <= min) return min;
        const auto span = static_cast<std::uint64_t>(std::int64_t{max} - min);
        return static_cast<int>(min + static_cast<std::int64_t>(Bits() % span));
    }

    // Uniform between min and max.
    float Between(float min, float max) {
        return min + (max - min) * static_cast<float>(Bits() >> 40) * 0x1p-24F;
    }

    bool Chance(float probability) { return Between(0, 1) < probability; }

private:
    std::uint64_t state;
};

}  // namespace engine
