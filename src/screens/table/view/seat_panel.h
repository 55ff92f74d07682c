#pragma once

#include <string>

#include "core/seats/i_player_manager.h"
#include "screens/common/screen_part.h"
#include "screens/table/view/seat_layout.h"

namespace baloot {

// A name as the table shows it: one of more than ten characters is cut and ends in "..".
std::string DisplayName(const std::string& name);

// What the table calls a seat other than the user's, whoever sits there.
std::string SeatName(const Screen& screen, PlayerPosition seat);

// A player's name, except that the training bots, who all carry one tagged name, go by their seats.
std::string PlayerName(const Screen& screen, const IPlayerManager& player);

// Who sits at a seat: the portrait with its name and level, and the dealer and contract badges.
// The seat's other parts hang from its widgets.
class SeatPanel : ScreenPart {
public:
    SeatPanel(Screen& screen, const SeatLayout& layout);

    const ui::Widget& Root() const { return root; }
    const ui::Widget& HandHolder() const { return handHolder; }
    // The portrait's inside, which clips its children, and the frame around it, which does not.
    const ui::Widget& Base() const { return base; }
    const ui::Widget& Frame() const { return frame; }
    const ui::Widget& Avatar() const { return avatar; }

    void ShowPlayer(const IPlayerManager& player);
    // A picture that is still being fetched is not shown any more.
    void Vacate();

    void ShowDealerBadge(bool shown) const { dealerBadge.SetActive(shown); }
    // Throws std::out_of_range for a type that is only a step of the bidding.
    void ShowContractBadge(ContractType type) const;
    void HideContractBadge() const { contractBadge.SetActive(false); }

    // Moves the whole seat, with its hand, to that height on the table.
    void SlideTo(float y);

private:
    void CreatePortrait();
    void CreateLevel();
    ui::Widget CreateBadge(const std::string& name, alignment corner, const ui::Sprite& icon,
                           float iconSize) const;

    const SeatLayout& layout;
    ui::Widget root;
    ui::Widget handHolder;
    ui::Widget base;
    ui::Widget avatar;
    ui::Widget nameTxt;
    ui::Widget frame;
    ui::Widget contractBadge;
    ui::Widget dealerBadge;
    ui::Widget levelTxt;
    engine::RoutineHandle download;
    engine::RoutineHandle slide;
};

}  // namespace baloot
