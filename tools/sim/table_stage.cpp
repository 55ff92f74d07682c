/*
 * Seats four AI players in the shell and lays cards before them. OpenEmptyTable comes before
 * DealFixedHands, which deals through the same shell. The hands are slices of one deck.
 */
#include "sim/table_stage.h"

#include "core/flow/game_manager.h"
#include "core/foundations/lists.h"
#include "core/seats/ai_player_manager.h"
#include "protocol/pages.h"
#include "screens/table/game_play_screen.h"
#include "shell/ui_manager.h"
#include "sim/world.h"

namespace sim {

using namespace baloot;

void OpenEmptyTable(Device& device) {
    constexpr PerSeat<const char*> kNames{{"Guest_48151623", "عبدالرحمن", "Noura", "Faisal"}};
    constexpr PerSeat<const char*> kLevels{{"7", "12", "3", "28"}};
    device.SignIn();
    UIManager& shell = device.Shell();
    for (const PlayerPosition seat : kSeats) {
        shell.players[seat] = std::make_shared<AIPlayerManager>(
            std::string(ToString(seat)), kNames[seat], kLevels[seat],
            protocol::AvatarPath(SeatIndex(seat) + 1), false, false);
    }
    GameManager::Instance(device.GetRuntime()).SetGameManager(shell.players);
    shell.GetGamePlayScreen();
    device.Get<GamePlayScreen>().SetPlayerData(shell.players);
    device.GetWorld().Advance(1);
}

void DealFixedHands(Device& device, int count) {
    UIManager& shell = device.Shell();
    for (const PlayerPosition seat : kSeats) {
        shell.Run(shell.DealCardsToPlayers(seat, FixedHand(seat, count), false));
    }
}

CardsCollection FixedHand(PlayerPosition seat, int count) {
    // The constant seed gives the same shuffled deck at each call, so the hands of different seats
    // share no card as long as the count stays within kHandSize.
    engine::Random random(1);
    CardsCollection deck = CardsCollection::FullDeckOfCards();
    Shuffle(deck, random);
    // The seat with index 1 and a count of 5 gets the cards at kHandSize up to kHandSize + 4.
    const int first = SeatIndex(seat) * kHandSize;
    return CardsCollection(std::span<const Card>(deck).subspan(first, count));
}

}  // namespace sim
