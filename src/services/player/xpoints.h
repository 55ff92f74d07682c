#pragma once

#include <string>

#include "core/flow/experience_ledger.h"
#include "core/foundations/persistent.h"

namespace baloot {

// How a deal went for the user's side.
struct DealOutcome {
    bool bid = false;  // The user made the contract.
    bool win = false;  // The user's team won the deal.
    bool lastHand = false;
    bool allHand = false;
    bool X2 = false;
    bool X3 = false;
    bool X4 = false;
    bool Gahwa = false;
};

// Collects the experience points of a game and derives the level from the stored total.
class XPoints final : public Persistent<XPoints>, public ExperienceLedger {
public:
    static constexpr int kLastLevel = 48;

    using Persistent::Persistent;

    engine::Event<float> onXpProgressListener;
    engine::Event<const std::string&> onXpUpdateListener;

    // Collected in the running game; it may fall below zero.
    int totalXPoints = 0;
    // While this is set, a game's award counts four times.
    bool boostXP = false;

    void ResetTotalXPoints() override { totalXPoints = 0; }
    void GameRoundXPPoints(const DealOutcome& deal);
    void ProjectsXPPoints(bool invalid, bool under, bool ignored) override;
    // Turns what was collected into the game's award and adds that to the record.
    void FinalXPPoints(bool win);
    int GetXPPoints() const { return totalXPoints; }
    void SetXPBooster(bool on) { boostXP = on; }

    // The level in decimal. Also stores it in the record.
    std::string GetLevel();
    // The points and the next threshold, as in "3000/6000". Also raises onXpUpdateListener.
    std::string GetLevelXP();
    // The points as a share of the next threshold. Also raises onXpProgressListener.
    float GetLevelXProgress();
};

}  // namespace baloot
