#pragma once

namespace engine {
class Runtime;
}

namespace baloot {

class PlayerData;

// The coins of one match. Its state is stored together with the balance, so each step happens once
// however often the app is restarted: charged on entering a room, then either refunded, or spent
// when the game starts. The runtime must outlive it.
class Stake {
public:
    explicit Stake(engine::Runtime& runtime) : runtime(runtime) {}

    // Takes the chosen stake, unless one is held already.
    void Charge();
    // Gives back the held stake, if there is one.
    void Refund();
    void Spend();
    // Books a finished game: the reward and the win, the experience points and the match.
    void Settle(bool won);

private:
    PlayerData& Record() const;

    engine::Runtime& runtime;
};

}  // namespace baloot
