/*
 * Shows the bids on offer and returns the one the player presses. Build makes the buttons once
 * from a table and puts each on one of three panels. For each turn SelectBid clears selected,
 * Offer shows and enables the buttons that fit, Animation brings the active panels in, and a press
 * fills selected and ends the wait. If selected is still empty after that, SelectBid chooses a bid
 * itself.
 */
#include "screens/table/bid_selection_screen.h"

#include "core/foundations/lists.h"
#include "core/foundations/random_provider.h"
#include "screens/table/ornaments.h"
#include "shell/ui_manager.h"

namespace baloot {

using enum alignment;

struct BidSelectionScreen::Layout {
    const char* name;
    BidType bid;
    BidText label;
    Panel panel;
    // The row from the top of the opening panel, or the side of the raising panel. Buttons that
    // share a place are never offered together.
    int place;
};

namespace {

constexpr int kLeft = 0;
constexpr int kRight = 1;
constexpr ui::Color kGrey{0.5F, 0.5F, 0.5F, 1};

// The opening panel has four rows, and those that are not on offer stand there greyed out.
bool FillsItsRow(BidType bid, const BidList& allowedBids, bool firstRound) {
    // HOKOM keeps the top row in the first round unless CONFIRM is offered, as both have place 0.
    // SHOKOM and CHOOSE share that row in the same way in the second round.
    if (bid == BidType::HOKOM) return firstRound && !Offers(allowedBids, BidType::CONFIRM);
    if (bid == BidType::SHOKOM) return !firstRound && !Offers(allowedBids, BidType::CHOOSE);
    return bid == BidType::SUN || bid == BidType::ASHKAL || bid == BidType::PASS;
}

}  // namespace

void BidSelectionScreen::Build() {
    // Static, because the entries of buttons keep pointers into this table after Build returns.
    static constexpr Layout kButtons[] = {
        {"hokomGO", BidType::HOKOM, BidText::Hokom, Panel::Opening, 0},
        {"sHokomGO", BidType::SHOKOM, BidText::SecondHokom, Panel::Opening, 0},
        {"confirmHokomGO", BidType::CONFIRM, BidText::Confirm, Panel::Opening, 0},
        {"chooseHokomGO", BidType::CHOOSE, BidText::Choose, Panel::Opening, 0},
        {"sunGO", BidType::SUN, BidText::Sun, Panel::Opening, 1},
        {"ashkalGO", BidType::ASHKAL, BidText::Ashkal, Panel::Opening, 2},
        {"passGO", BidType::PASS, BidText::Pass, Panel::Opening, 3},
        {"passGO", BidType::PASS, BidText::SecondPass, Panel::Opening, 3},
        {"passGO", BidType::PASS, BidText::Pass, Panel::Raising, kRight},
        {"doubleGO", BidType::DOUBLE, BidText::Double, Panel::Raising, kLeft},
        {"threeGO", BidType::THREE, BidText::Three, Panel::Raising, kLeft},
        {"fourGO", BidType::FOUR, BidText::Four, Panel::Raising, kLeft},
        {"gahwaGO", BidType::GAHWA, BidText::Gahwa, Panel::Raising, kLeft},
        {"openGO", BidType::OPEN, BidText::Open, Panel::Raising, kLeft},
        {"closeGO", BidType::LOCKED, BidText::Locked, Panel::Raising, kRight},
        {"clubsGO", BidType::CLUBS, BidText::Clubs, Panel::Suits, 0},
        {"diamondsGO", BidType::DIAMONDS, BidText::Diamonds, Panel::Suits, 1},
        {"heartsGO", BidType::HEARTS, BidText::Hearts, Panel::Suits, 2},
        {"spadesGO", BidType::SPADES, BidText::Spades, Panel::Suits, 3},
    };
    CreateRoot(Skin().PIXEL_SEMI_TRANSPARENT, "BidSelectionScreen");
    // The veil is thin, because the user bids by the cards under it.
    Root().SetColor(ui::kWhite.WithAlpha(0.5F));
    // The parent of the buttons is not always the panel itself: the opening and suit panels hand
    // back an inner container, while panels keeps the outer base that is shown and hidden.
    const std::map<Panel, ui::Widget> holders{
        {Panel::Opening, CreateOpeningPanel()},
        {Panel::Raising, CreatePanel(Panel::Raising, "base_2", {W(75), W(20)})},
        {Panel::Suits, CreateSuitPanel()},
    };
    for (const Layout& layout : kButtons) CreateBidButton(layout, holders.at(layout.panel));
}

ui::Widget BidSelectionScreen::CreatePanel(Panel panel, const char* name, ui::Vec2 size) {
    panels[panel] = Gui().CreateImage(Skin().BASE_WITH_BORDER, name, Root(), {.size = size});
    return panels[panel];
}

ui::Widget BidSelectionScreen::CreateTitle(const char* text, const ui::Widget& panel) const {
    return Gui().CreateText(text, panel, {TopCenter, {W(50), W(5)}, {0, -W(5)}}, FontSize(2));
}

ui::Widget BidSelectionScreen::CreateOpeningPanel() {
    const ui::Widget base = CreatePanel(Panel::Opening, "base_1", {W(80), W(65)});
    roundTxt = CreateTitle("FIRST", base);
    revealedCardGO = Gui().CreateImage(Skin().itemsBase, "RevealedCard", base,
                                       {MiddleLeft, {W(27), W(75) / 2}, {W(18), 0}});
    ui::Widget contents =
        Gui().CreateImage(Skin().popUpInsideBase, "contents_1", base,
                          {BottomRight, {W(41), W(50) - W(1) / 2}, {-W(25), W(30)}});
    contents.AddMask(ui::MaskPicture::Shown);
    return contents;
}

ui::Widget BidSelectionScreen::CreateSuitPanel() {
    const ui::Widget base = CreatePanel(Panel::Suits, "base_3", {W(60), W(60)});
    Localize(CreateTitle("2nd HOKOM", base), BidText::SecondHokom);
    return CreateColumn(base, "contents_2", W(50), -W(3));
}

void BidSelectionScreen::CreateBidButton(const Layout& layout, const ui::Widget& parent) {
    Placement placement{.size = {W(50), W(12)}};
    if (layout.panel == Panel::Opening) {
        placement.size.x = W(39);
        // Rows step down by W(12) from W(18), so places 0 to 3 lie at 18, 6, -6 and -18 in units
        // of W.
        placement.position.y = W(18) - W(12) * static_cast<float>(layout.place);
    } else if (layout.panel == Panel::Raising) {
        placement = layout.place == kLeft ? Placement{MiddleLeft, {W(30), W(12)}, {W(20), 0}}
                                          : Placement{MiddleRight, {W(30), W(12)}, {-W(20), 0}};
    }
    const ui::Widget button = Gui().CreateButton(Skin().itemsBase, layout.name, parent, placement);
    const ui::Widget label =
        layout.panel == Panel::Suits
            ? CreateSuitLabel(layout, button)
            : Gui().CreateText("", button, {.size = {placement.size.x, W(5)}}, FontSize(2));
    Localize(label, layout.label);
    OnClick(button, [this, bid = layout.bid] {
        // The bid is stored before the wait is ended, since SelectBid reads selected once it goes
        // on.
        selected = bid;
        MarkAnswered();
    });
    buttons.push_back({&layout, button, label});
}

ui::Widget BidSelectionScreen::CreateSuitLabel(const Layout& layout,
                                               const ui::Widget& button) const {
    GUIBaseClass::MakeItemScrollable(button, W(50), W(12));
    // For suits, place is the index into kSuits, so the suit rows of the table have to follow the
    // order of that list.
    Gui().CreateImage(Skin().GetCardSymble(kSuits.at(layout.place), false), "icon", button,
                      {MiddleLeft, {W(10), W(10)}, {W(10), 0}});
    return Gui().CreateText("", button, {MiddleRight, {W(25), W(5)}, {-W(15), 0}}, FontSize(2),
                            textalign::Right);
}

// Only SelectBid shows the prompt.
void BidSelectionScreen::OnOpened() {
    revealedCardGO.SetSprite(Skin().PUBLIC_CARD);
    SetInactive();
}

// Parameters taken by value live in the coroutine's frame, so allowedBids can still be read after
// the wait, even if the caller's own list is gone by then.
engine::Task<BidType> BidSelectionScreen::SelectBid(Contract currentContract, BidList allowedBids,
                                                    bool firstRound) {
    StopRoutines();  // A panel that is still shrinking would show itself again.
    // Otherwise the press of an earlier turn could be returned for this one.
    selected.reset();
    Offer(allowedBids, firstRound, !firstRound && !currentContract.IsAvailable);
    // When the user is not active, no panel is shown and the bid is chosen below as if nothing had
    // been pressed.
    if (IsUserActive()) {
        Animation();
        co_await WaitForAnswer();
    }
    Close();
    if (selected) co_return *selected;
    if (Offers(allowedBids, BidType::PASS)) co_return BidType::PASS;
    // Reached only without a press and without PASS on offer, so the list must hold at least one
    // other bid to draw from.
    co_return RandomElement(allowedBids, RandomProvider::Instance(GetRuntime()));
}

// PASS stands on two panels and opens neither. The opening panel words it differently in a second
// round in which nobody has bid.
void BidSelectionScreen::Offer(const BidList& allowedBids, bool firstRound, bool secondPass) {
    roundTxt.SetText(Skin().Text(firstRound ? UiText::FirstRoundTitle : UiText::SecondRoundTitle));
    for (const auto& [panel, base] : panels) base.SetActive(false);
    // This is the wording to hide: with secondPass true, the opening panel drops Pass and keeps
    // SecondPass. The PASS of the raising panel is not affected.
    const BidText unusedPass = secondPass ? BidText::Pass : BidText::SecondPass;
    for (const auto& [layout, widget, label] : buttons) {
        const bool allowed = Offers(allowedBids, layout->bid);
        // In a first round with neither HOKOM nor CONFIRM on offer, the HOKOM button is shown but
        // grey; with only CONFIRM on offer, HOKOM gives up the row. On the other panels a bid that
        // is not allowed is simply hidden.
        const bool shown = layout->panel == Panel::Opening
                               ? layout->label != unusedPass &&
                                     (allowed || FillsItsRow(layout->bid, allowedBids, firstRound))
                               : allowed;
        widget.SetActive(shown);
        widget.SetInteractable(allowed);
        label.SetColor(allowed ? ui::kWhite : kGrey);
        // Greyed rows do not count here, so a panel opens only for a bid other than PASS that can
        // be pressed.
        if (allowed && layout->bid != BidType::PASS) panels[layout->panel].SetActive(true);
    }
}

void BidSelectionScreen::Animation() {
    Root().SetActive(true);
    for (const auto& [panel, base] : panels) {
        if (base.IsActive()) PopIn(base, 0);
    }
}

void BidSelectionScreen::ScreenOutAnimation(bool animation) {
    // Without animation, or with nothing on view, the screen goes at once. Otherwise it is hidden
    // after a delay, which leaves the panels time to pop out.
    if (!animation || !IsShown()) {
        SetInactive();
        return;
    }
    HideAfter(0.5F);
    for (const auto& [panel, base] : panels) {
        if (base.IsActive()) PopOut(base);
    }
}

}  // namespace baloot
