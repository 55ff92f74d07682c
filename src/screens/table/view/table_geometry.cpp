/*
 * Computes the order of cards, their poses in a fan and the rows of phrase buttons, as plain
 * values without shared state.
 */
#include "screens/table/view/table_geometry.h"

#include <algorithm>
#include <cmath>

namespace baloot {
namespace {

// How far the outermost cards of a fan lean, in degrees.
constexpr float kUserFanLean = 5;
constexpr float kOtherFanLean = 10;

// Shares a row's spare width equally, in whole units. Buttons of 30 and 41 in a width of 100 leave
// 29: trunc(14.5) is 14, so each side grows by 7, the centres are -28 and 21.5, and one unit stays
// free at the right.
void PlaceRow(std::span<const ui::Vec2> row, float width, float y,
              std::vector<PhrasePlace>& places) {
    if (row.empty()) return;
    float spare = width;
    for (const ui::Vec2 size : row) spare -= size.x;
    const float side = std::trunc(std::trunc(spare / static_cast<float>(row.size())) / 2);
    float left = -width / 2;
    for (const ui::Vec2 size : row) {
        const float stretched = size.x + 2 * side;
        places.push_back({{left + stretched / 2, y}, side});
        left += stretched;
    }
}

}  // namespace

CardsCollection Sort(CardsCollection cards, ContractType contract) {
    const bool hasOrder = IsSuitContract(contract) || IsNoTrumpContract(contract) ||
                          contract == ContractType::ALLTRUMP;
    if (!hasOrder) return {};
    cards.Sort(contract);
    return cards;
}

CardsCollection FanOrder(const CardsCollection& cards, ContractType contract) {
    // Anything but a suit contract is fanned in Sun order, so a hand is not lost during the
    // bidding, when Sort by itself would return no cards.
    CardsCollection order = Sort(cards, IsSuitContract(contract) ? contract : ContractType::SUN);
    std::ranges::reverse(order);
    return order;
}

FanPose PoseInFan(const Constants& grid, PlayerPosition seat, int index, int count) {
    const auto& w = grid.widths;
    const float half = static_cast<float>(count - 1) / 2;
    const float fromMiddle = static_cast<float>(index) - half;
    // Runs from 1 at the first card to -1 at the last. With five cards, index 0 is -2 from the
    // middle and leans by 1, which is 5 degrees for the user. A single card has half = 0 and would
    // divide by zero.
    const float lean = count > 1 ? -fromMiddle / half : 0;
    if (seat == PlayerPosition::SOUTH) {
        return {{3 * w[3] * fromMiddle, w[27] / 2 - w[1] * std::abs(fromMiddle / 2)},
                kUserFanLean * lean};
    }
    return {{-w[3] * fromMiddle, w[1] * std::abs(fromMiddle) - w[9]}, kOtherFanLean * lean};
}

std::vector<PhrasePlace> JustifyPhrases(std::span<const ui::Vec2> sizes, float width, float padding,
                                        float firstRow) {
    std::vector<PhrasePlace> places;
    float y = firstRow;
    float rowWidth = 0;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        if (rowWidth + sizes[i].x + 2 * padding > width) {
            // places.size() is the number of buttons already placed, so this slice runs from the
            // first unplaced button up to, but not including, button i, which opens the next row.
            PlaceRow(sizes.first(i).subspan(places.size()), width, y, places);
            y -= sizes[i].y + 2 * padding;
            rowWidth = 0;
        }
        rowWidth += sizes[i].x;
    }
    PlaceRow(sizes.subspan(places.size()), width, y, places);
    return places;
}

}  // namespace baloot
