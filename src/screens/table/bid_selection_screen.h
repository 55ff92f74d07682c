#pragma once

#include <map>
#include <optional>
#include <vector>

#include "core/rules/contract.h"
#include "screens/table/prompt.h"

namespace baloot {

// The popup in which the user chooses a bid.
class BidSelectionScreen final : public Prompt {
public:
    explicit BidSelectionScreen(engine::SceneObject& object)
        : Prompt(object, Screens::BIDSELECTION) {}

    // Answers the pressed bid; without a press PASS, or any allowed bid where PASS is not one.
    engine::Task<BidType> SelectBid(Contract currentContract, BidList allowedBids, bool firstRound);

private:
    enum class Panel { Opening, Raising, Suits };
    struct Layout;

    struct Button {
        const Layout* layout;
        ui::Widget widget;
        ui::Widget label;
    };

    void Build() override;
    void OnOpened() override;
    void ScreenInAnimation(bool /*animation*/) override {}
    void ScreenOutAnimation(bool animation) override;

    ui::Widget CreateOpeningPanel();
    ui::Widget CreateSuitPanel();
    ui::Widget CreatePanel(Panel panel, const char* name, ui::Vec2 size);
    ui::Widget CreateTitle(const char* text, const ui::Widget& panel) const;
    void CreateBidButton(const Layout& layout, const ui::Widget& parent);
    ui::Widget CreateSuitLabel(const Layout& layout, const ui::Widget& button) const;

    void Offer(const BidList& allowedBids, bool firstRound, bool secondPass);
    void Animation();

    std::map<Panel, ui::Widget> panels;
    std::vector<Button> buttons;
    ui::Widget roundTxt;
    ui::Widget revealedCardGO;
    std::optional<BidType> selected;
};

}  // namespace baloot
