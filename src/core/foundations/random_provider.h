#pragma once

#include "engine/runtime/runtime.h"

namespace baloot {

// The generator behind every shuffle and random pick of the game. Thinking times and animations
// draw from the runtime's own, so they do not change which cards are dealt.
class RandomProvider {
public:
    explicit RandomProvider(engine::Runtime& runtime) : generator(runtime.GetRandom().Bits()) {}

    static engine::Random& Instance(engine::Runtime& runtime) {
        return runtime.Shared<RandomProvider>().generator;
    }

private:
    engine::Random generator;
};

}  // namespace baloot
