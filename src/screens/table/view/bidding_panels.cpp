/*
 * Shows the bidding of a deal on two panels under the score board. Both are built hidden, and Show
 * picks the panel and the icon from the bid. A panel slides in only while it is inactive, so
 * Clear, which hides both, is what lets them slide in again.
 */
#include "screens/table/view/bidding_panels.h"

#include <algorithm>

namespace baloot {
namespace {

constexpr float kSlideSeconds = 0.5F;

struct BidIcon {
    BidType bid;
    ui::Sprite SpriteCatalogue::*icon;
    bool isRaise;
};

// Bids missing here are handled in Show: a pass is dropped, and suits and the lock have branches
// of their own. SHOKOM shares the icon of HOKOM.
constexpr BidIcon kBidIcons[] = {
    {BidType::SUN, &SpriteCatalogue::CONTRACT_SUN_ICON, false},
    {BidType::ASHKAL, &SpriteCatalogue::CONTRACT_ASHKAL_ICON, false},
    {BidType::HOKOM, &SpriteCatalogue::CONTRACT_HOKOM_ICON, false},
    {BidType::SHOKOM, &SpriteCatalogue::CONTRACT_HOKOM_ICON, false},
    {BidType::DOUBLE, &SpriteCatalogue::CONTRACT_X2_ICON, true},
    {BidType::THREE, &SpriteCatalogue::CONTRACT_X3_ICON, true},
    {BidType::FOUR, &SpriteCatalogue::CONTRACT_X4_ICON, true},
    {BidType::GAHWA, &SpriteCatalogue::CONTRACT_GAHWA_ICON, true},
};

}  // namespace

// The lock icon is a child of the challenger's base, so the challenger must be declared, and with
// that initialized, before it.
BiddingPanels::BiddingPanels(Screen& screen, const ui::Widget& scoreBoard)
    : ScreenPart(screen),
      bidder(CreatePanel("bidderInfo", scoreBoard, -W(3))),
      challenger(CreatePanel("challengerInfo", scoreBoard, -W(19) / 2)),
      challengerLockIcon(gui.CreateImage(skin.CONTRACT_LOCK_ICON, "challengerLockIcon",
                                         challenger.base,
                                         {MiddleLeft, {W(5) / 2, W(7) / 2}, {W(19) / 2, 0}})) {}

BiddingPanels::Panel BiddingPanels::CreatePanel(const std::string& name,
                                                const ui::Widget& scoreBoard, float y) const {
    const ui::Widget base = gui.CreateImage(skin.CONTRACT_INFO_BASE, name + "Base", scoreBoard,
                                            {BottomRight, {W(25), W(6)}, {-W(40), y}});
    base.SetActive(false);
    return {base,
            gui.CreateImage(skin.CONTRACT_BASE, name + "Icon", base,
                            {MiddleLeft, {W(4), W(4)}, {W(6), 0}}),
            gui.CreateText(name + "Txt", base, {MiddleRight, {W(12), W(4)}, {-W(8), 0}},
                           2 * FontSize(3), textalign::Right)};
}

void BiddingPanels::Show(const std::string& name, BidType bid, bool syncState) {
    // A pass returns before the lock is touched, so it leaves both panels as they were.
    if (bid == BidType::PASS) return;
    // The next bid that is neither a pass nor a lock takes the lock away again.
    challengerLockIcon.SetActive(bid == BidType::LOCKED);

    const BidIcon* found = std::ranges::find(kBidIcons, bid, &BidIcon::bid);
    if (found != std::end(kBidIcons)) {
        const Panel& panel = found->isRaise ? challenger : bidder;
        panel.icon.SetSprite(skin.*found->icon);
        panel.name.SetText(name);
        SlideIn(panel);
    } else if (IsSuitBid(bid)) {
        // The four suit bids have the numbers of their suits.
        bidder.icon.SetSprite(skin.GetCardSymble(static_cast<CardSuit>(bid), true));
        bidder.name.SetText(name);
        // Without `syncState` a hidden panel gets its new icon and name but stays hidden.
        if (syncState) SlideIn(bidder);
    } else if (bid == BidType::LOCKED) {
        // A lock changes the name and keeps the icon of the last raise. It does not slide the
        // panel in, so it is seen only if a raise has already done so.
        challenger.name.SetText(name);
    }
}

void BiddingPanels::SlideIn(const Panel& panel) {
    if (panel.base.IsActive()) return;
    panel.base.SetActive(true);
    Animate(panel.base, {.toPosition = ui::Vec2{ShownX(), panel.base.LocalPosition().y},
                         .duration = kSlideSeconds});
}

// Each panel goes back to where a slide starts, also one that was not shown in the deal, so that
// a panel that stays hidden for several deals does not drift ever further away.
void BiddingPanels::Clear() {
    // The slides stop first, or a running one would go on moving its panel after the reset.
    routines.StopAll();
    for (const ui::Widget& base : {bidder.base, challenger.base}) {
        base.SetLocalPosition({ShownX() - W(26), base.LocalPosition().y});
        base.SetActive(false);
    }
}

}  // namespace baloot
