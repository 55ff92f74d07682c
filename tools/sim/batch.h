#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace sim {

struct BatchOptions {
    int games = 100;
    // Game k has the seed `seed + k - 1`, so `--games 1 --seed S` plays a failed game again.
    std::uint64_t seed = 1;
    // The folder for copies of the saved game; none are made when this is empty.
    std::string record;
    // 0 for one on each core.
    int threads = 0;
};

// One game of a batch.
class BatchGame {
public:
    BatchGame(const BatchOptions& options, int number);

    std::uint64_t Seed() const { return seed; }
    bool IsRecording() const { return !folder.empty(); }

    // Keeps a copy of a saved game as the next of DIR/game-0001/000001.sav, 000002.sav and so on,
    // if the batch is recording.
    void Record(std::span<const std::uint8_t> savedGame);

private:
    std::uint64_t seed;
    std::string folder;
    int saves = 0;
};

// Calls `play` once for each game, on several threads at a time; a game fails by throwing. Prints
// the seed and the error of each failure, then "N games, M failures", and answers the exit code.
// Every thousand games it also tells the error stream how many have been played.
int RunBatch(const BatchOptions& options, const std::function<void(BatchGame&)>& play);

}  // namespace sim
