/*
 * Lets the player pick friends for a request and hands their ids to the caller's callback. Ask
 * stores the callback, opens the pop-up and fills it in; taps on rows then edit the list of chosen
 * ids. The callback is answered through Give, with the chosen ids on send and with an empty list
 * when the screen goes out unanswered.
 */
#include "screens/lobby/social/recipients_screen.h"

#include <string_view>
#include <utility>

#include "screens/common/pieces.h"
#include "screens/lobby/lobby_widgets.h"
#include "services/backend/backend_manager.h"
#include "shell/screen_pieces.h"
#include "shell/ui_manager.h"

namespace baloot {

using enum alignment;

namespace {

struct DraftWords {
    std::string_view sent;
    UiText shown;
};

// Requests carry these fixed texts, and a text must match one in full to be shown in the player's
// language.
constexpr DraftWords kDraftWords[] = {
    {kGiftCardTitle, UiText::GiftCardTitle},
    {kGiftCardMessage, UiText::GiftCardMessage},
    {kInviteMessage, UiText::InviteMessage},
};

// The catalogue's words for what the game's own requests say; other words as they are.
std::string InPlayersLanguage(const SkinManager& skin, const std::string& words) {
    for (const auto& [sent, shown] : kDraftWords) {
        if (words == sent) return skin.Text(shown);
    }
    return words;
}

}  // namespace

void RecipientsScreen::Ask(const platform::RequestDraft& draft,
                           const std::vector<platform::Person>& friends, Answer onAnswer) {
    answer = std::move(onAnswer);
    // Must come before the rows are made, because OnOpened empties the list.
    Shell().Open(Id());
    titleTxt.SetText(draft.title.empty() ? Skin().Text(UiText::ChooseFriends)
                                         : InPlayersLanguage(Skin(), draft.title));
    msgTxt.SetText(InPlayersLanguage(Skin(), draft.message));
    for (const platform::Person& person : friends) CreateFriendRow(person);
    nobodyTxt.SetActive(friends.empty());
}

void RecipientsScreen::Build() {
    CreatePopUp("RecipientsScreen", {.size = {W(85), 2 * W(55)}});
    titleTxt = CreateHeader(*this, base);
    CreateCloseButton(*this, base);
    msgTxt = Gui().CreateText("msg", base, {TopCenter, {W(75), W(6)}, {0, -W(17)}}, FontSize(2));

    const ui::Widget well = Gui().CreateImage(Skin().popUpInsideBase, "ScrollableGO", base,
                                              {MiddleCenter, {W(79), W(70)}, {0, -W(3)}});
    nobodyTxt = Gui().CreateText("nobodyTxt", well, {.size = {W(65), W(18)}}, FontSize(2));
    Localize(nobodyTxt, UiText::NobodyToPick);
    list = CreateRowList(*this, well);

    okBt = CreateConfirmButton(*this, base, UiText::Send);
    OnClick(okBt, [this] {
        // Has to precede Close: ScreenOutAnimation gives an empty answer, and the first answer is
        // the one that counts.
        Give(chosen);
        Close();
    });
}

void RecipientsScreen::OnOpened() {
    portraits.StopDownloads();
    DestroyChildren(list);
    chosen.clear();
    // Nothing is chosen yet, and Toggle enables the button with the first pick, so an empty choice
    // cannot be sent from here.
    okBt.SetInteractable(false);
}

void RecipientsScreen::ScreenOutAnimation(bool animation) {
    Screen::ScreenOutAnimation(animation);
    // After a send the callback is already used up and this does nothing.
    Give({});
}

void RecipientsScreen::CreateFriendRow(const platform::Person& person) {
    const ui::Widget row = CreateRow(*this, "recipientBase", list);
    portraits.Create(row, {MiddleRight, {W(10), W(10)}, {-W(7), 0}}, person.pictureUrl,
                     Skin().AVATAR_GUEST_1_);
    CreateName(*this, person.name, row, {MiddleRight, {W(48), W(6)}, {-W(38), 0}}, FontSize(2),
               textalign::Right);
    const ui::Widget box =
        Gui().CreateImage(Skin().tickBox, "checkBox", row, {MiddleLeft, {W(9), W(9)}, {W(7), 0}});
    const ui::Widget tick = Gui().CreateImage(Skin().tick, "tick", box, {.size = {W(5), W(5)}});
    tick.SetActive(false);
    // The whole row takes the tap. The id is copied, since the person belongs to the caller's list
    // and may be gone by then.
    row.AddButton([this, id = person.id, tick] { Toggle(id, tick); });
}

void RecipientsScreen::Toggle(const std::string& id, const ui::Widget& tick) {
    // The erase count tells whether the id was there. With a and b chosen, a tap on a removes one
    // and leaves b; a tap on c removes none, so c is added.
    const bool wasChosen = std::erase(chosen, id) > 0;
    if (!wasChosen) chosen.push_back(id);
    tick.SetActive(!wasChosen);
    okBt.SetInteractable(!chosen.empty());
}

void RecipientsScreen::Give(std::vector<std::string> ids) {
    // The field is emptied before the call, so a callback runs at most once, and one that calls
    // Ask again does not have its new answer wiped.
    if (const Answer waiting = std::exchange(answer, {})) waiting(std::move(ids));
}

}  // namespace baloot
