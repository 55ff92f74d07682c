/*
 * Rotates a scored deal to another seat's view: the contract turns by seat, while the paired team
 * fields trade places when the number of steps is odd.
 */
#include "core/rules/deal_result.h"

#include <utility>

namespace baloot {

DealResult DealResult::Turned(int steps) const {
    DealResult turned = *this;
    turned.Contract = Contract.Turned(steps);
    // Two steps lead to the partner's seat, so the teams stay as they are.
    if (steps % 2 == 0) return turned;

    std::swap(turned.SouthNorthPoints, turned.EastWestPoints);
    std::swap(turned.SouthNorthMultiplePoints, turned.EastWestMultiplePoints);
    std::swap(turned.SouthNorthScore, turned.EastWestScore);
    std::swap(turned.SouthNorthRoundPoints, turned.EastWestRoundPoints);
    std::swap(turned.SouthNorthFloorPoints, turned.EastWestFloorPoints);
    std::swap(turned.SouthNorthAllHandsPoints, turned.EastWestAllHandsPoints);
    std::swap(turned.SouthNorthBalootPoints, turned.EastWestBalootPoints);
    std::swap(turned.SouthNorthProjectPoints, turned.EastWestProjectPoints);
    std::swap(turned.SouthNorthProjectTexts, turned.EastWestProjectTexts);
    // A plain negation would credit East-West's or South-North's last trick in a deal that was
    // never played.
    turned.SouthNorthTeamTakesLastHand = DealPlayed && !SouthNorthTeamTakesLastHand;
    return turned;
}

}  // namespace baloot
