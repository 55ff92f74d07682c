/*
 * Shows the course of a game at the table, from the deal through bids, projects and tricks to the
 * scores, and brings in the players' chat. While updateUI is off, the methods that draw a bid, a
 * card, a trick or a score do nothing. The routines finish when the table or the score screen has
 * finished, so a caller that awaits them keeps pace with what is shown. Texts and card faces come
 * from SkinManager, and the drawing is left to the screen that Table returns.
 */
#include <algorithm>

#include "screens/table/game_over_screen.h"
#include "screens/table/game_play_screen.h"
#include "screens/table/score_screen.h"
#include "shell/catalogue/audio.h"
#include "shell/catalogue/skin_manager.h"
#include "shell/table_chat.h"
#include "shell/ui_manager.h"

namespace baloot {
namespace {

constexpr float kPauseBeforeScoreSheet = 2;

// The run of three is called by its name, the others by their points.
constexpr std::pair<ProjectType, UiText> kProjectWords[] = {
    {ProjectType::Project_20, UiText::Sira},
    {ProjectType::Project_50, UiText::Fifty},
    {ProjectType::Project_100, UiText::Hundred},
    {ProjectType::Project_400, UiText::FourHundred},
};

// Such as "2X SIRA 100 ".
std::string ProjectsAnnouncement(const std::vector<ProjectType>& projects,
                                 const SkinManager& skin) {
    std::string text;
    // The words follow the order of this table, not of the list: a 100 and then two runs of three
    // still read as in the example above. A type that is missing from the table is left out.
    for (const auto& [type, word] : kProjectWords) {
        const auto count = std::ranges::count(projects, type);
        if (count > 1) text += std::to_string(count) + "X ";
        if (count > 0) text += skin.Text(word) + " ";
    }
    return text;
}

}  // namespace

GamePlayScreen& UIManager::Table() const {
    return Sibling<GamePlayScreen>();
}

bool UIManager::TurnTimerRuns() const {
    // IsShown comes first, so the table is not asked for its timer unless the game screen is up.
    return IsShown(Screens::GAME) && Table().TimerRuns();
}

bool UIManager::OwnTurnTimerRuns() const {
    return IsShown(Screens::GAME) && Table().TimerRuns(PlayerPosition::SOUTH);
}

void UIManager::DealerPlayer(PlayerPosition playerPosition) {
    if (updateUI) Table().SetDealer(playerPosition);
}

engine::Routine UIManager::DealCardsToPlayers(PlayerPosition playerPosition, CardsCollection cards,
                                              bool animation) {
    if (!updateUI) co_return;
    // An empty hand or one dealt without animation makes no sound, but it still goes to the table.
    if (animation && !cards.empty()) PlaySound(Audio::Card_Distribute);
    co_await Table().DealCards(playerPosition, cards, animation);
}

void UIManager::RevealedCard(Card card) {
    if (!updateUI) return;
    auto& skin = Sibling<SkinManager>();
    // The call to the table passes no card, so the face is put in the shared SkinManager
    // beforehand.
    skin.PUBLIC_CARD = skin.GetCardFromDeck(card);
    Table().RevealedCard();
}

void UIManager::BiddingRoundAnnouncements(PlayerPosition playerPosition, bool first) {
    if (!updateUI) return;
    // A round's announcement, a bid or a played card may each be the first move shown after the
    // players sat down, so each of the three takes the loading overlay away.
    HideBusyScreen();
    PlaySound(first ? Audio::First : Audio::Second);
    const BidText round = first ? BidText::FirstRound : BidText::SecondRound;
    Table().Announcements(playerPosition, Sibling<SkinManager>().Text(round));
}

std::string UIManager::GetBidText(BidType bid, bool playSound) {
    // There is no test of updateUI here, because the caller gets the text either way.
    return Sibling<SkinManager>().GetBidText(bid, playSound);
}

void UIManager::OnPlayerBid(PlayerPosition playerPosition, const std::string& biddingInfo) {
    if (!updateUI) return;
    HideBusyScreen();
    Table().Announcements(playerPosition, biddingInfo);
    Table().ActivatePublicCard();
}

void UIManager::ShowBiddingInfo(const IPlayerManager& currentPlayer, BidType bidType,
                                bool syncState) {
    if (updateUI) Table().ShowBiddingInfo(currentPlayer, bidType, syncState);
}

void UIManager::ShowContract(const Contract& contract) {
    if (!updateUI) return;
    // A contract that is not available means that there is none to show, so whatever stood on the
    // table is cleared.
    if (contract.IsAvailable) {
        Table().ShowContract(contract.OriginalBidder, contract);
    } else {
        Table().ClearContract();
    }
}

void UIManager::OnProjectShow(PlayerPosition playerPosition,
                              const std::vector<ProjectType>& projects) {
    // Without the test for an empty list, the player would announce an empty text.
    if (updateUI && !projects.empty()) {
        Table().Announcements(playerPosition,
                              ProjectsAnnouncement(projects, Sibling<SkinManager>()));
    }
}

void UIManager::ShowCardsCombinations(PlayerPosition playerPosition,
                                      const ProjectList& combinations) {
    if (updateUI) Table().ShowProjects(playerPosition, combinations);
}

void UIManager::OnCardPlayed(PlayerPosition playerPosition, PlayerPosition /*trickWinner*/,
                             Card card) {
    if (!updateUI) return;
    HideBusyScreen();
    Table().RemoveCard(playerPosition, card);
    PlaySound(Audio::Card_Throw);
}

void UIManager::OnBaloot(PlayerPosition playerPosition, bool isBeloot) {
    if (!updateUI || !isBeloot) return;
    PlaySound(Audio::Baloot);
    Table().Announcements(playerPosition, Sibling<SkinManager>().Text(UiText::Baloot));
}

void UIManager::TrickOver(PlayerPosition trickWinner) {
    if (!updateUI) return;
    PlaySound(Audio::TrickOver);
    Table().TrickOver(trickWinner);
}

void UIManager::UpdateCurrentScore(int northSouthScore, int eastWestScore) {
    if (updateUI) Table().UpdateCurrentScore(northSouthScore, eastWestScore);
}

void UIManager::UpdateFinalScore(int northSouthScore, int eastWestScore) {
    if (updateUI) Table().UpdateFinalScore(northSouthScore, eastWestScore);
}

engine::Routine UIManager::ClearHandUI() {
    PlaySound(Audio::Card_Fold);
    co_await Table().ClearHandUI(true);
}

// The pause comes before the score screen opens, and the table is told that the deal is over only
// after that screen's routine has finished. Both steps hold up a caller that awaits this.
engine::Routine UIManager::DealOver(DealResult dealResult) {
    if (!updateUI) co_return;
    co_await engine::Seconds(kPauseBeforeScoreSheet);
    GetScoreScreen();
    co_await Sibling<ScoreScreen>().DealOver(dealResult);
    Table().DealOver();
}

engine::Routine UIManager::GameOver(int southNorthScore, int eastWestScore, Seats seats) {
    if (!updateUI) co_return;
    GetGameOverScreen();
    co_await Sibling<GameOverScreen>().GameOver(southNorthScore, eastWestScore, seats);
}

// Drops a message without notice if its sender has no seat here, if the text does not parse, or if
// it names an emoji or a phrase that this client does not have.
void UIManager::PublishMsg(const std::string& sender, const std::string& msg) {
    // A seat may still be empty, so the pointer is tested before its id is read.
    const auto speaker = std::ranges::find_if(
        players, [&sender](const auto& player) { return player && player->Id() == sender; });
    const std::optional<TableChatMessage> message = TableChatMessage::Parse(msg);
    if (speaker == players.end() || !message) return;

    const SkinManager& skin = Sibling<SkinManager>();
    const PlayerPosition seat = (*speaker)->Position();
    if (message->type == MessageType::EMOJI) {
        // With 10 icons, index 9 is the last one shown and 10 is dropped. std::ssize keeps the
        // comparison signed.
        if (message->index < std::ssize(skin.EMOJI_ICONS)) Table().Emoticons(seat, message->index);
    } else if (skin.CHAT_TEXTS.contains(message->index)) {
        // Only the number of the phrase travels in the message; the words come from this client's
        // own SkinManager.
        Table().Announcements(seat, FormatMessage(skin.Text(ChatText{message->index})));
    }
}

}  // namespace baloot
