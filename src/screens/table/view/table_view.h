#pragma once

#include "screens/common/entrance.h"
#include "screens/table/view/bidding_panels.h"
#include "screens/table/view/card_choice.h"
#include "screens/table/view/chat_popup.h"
#include "screens/table/view/deck.h"
#include "screens/table/view/hand_fan.h"
#include "screens/table/view/last_trick_box.h"
#include "screens/table/view/score_header.h"
#include "screens/table/view/seat_bubble.h"
#include "screens/table/view/shown_projects.h"
#include "screens/table/view/trick_area.h"
#include "screens/table/view/turn_timer.h"

namespace baloot {

// All that stands at one side of the table.
struct TableSeat {
    TableSeat(Screen& screen, const SeatLayout& layout);

    SeatPanel panel;
    HandFan hand;
    TurnTimer timer;
    ShownProjects projects;
    SeatBubble bubble;
};

// The parts of the card table, built under the screen's root. Later members are drawn on top.
struct TableView {
    TableView(Screen& screen, const engine::Event<const std::string&>& onChatMessage);

    void ClearContract();

    const SeatLayouts layouts;
    ScoreHeader header;
    BiddingPanels bidding;
    Deck deck;
    LastTrickBox lastTrick;
    PerSeat<TableSeat> seats;
    TrickArea trick;
    ChatPopup chat;
    CardChoice choice;
    Entrance entrance;
};

}  // namespace baloot
