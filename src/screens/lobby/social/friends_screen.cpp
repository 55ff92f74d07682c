/*
 * Shows the backend's friends as rows with a challenge button, and sends the challenge when one is
 * tapped. Opening draws the list the backend already holds and asks for a new one, which comes
 * back through the listener and rebuilds the rows. Taps arrive by a shared click event that
 * carries the friend's id, so the rows need no handlers of their own. Challenge then either
 * invites the friend into the room the player waits in, or makes up a room id and enters it.
 */
#include "screens/lobby/social/friends_screen.h"

#include "core/foundations/id_generator.h"
#include "screens/common/pieces.h"
#include "screens/lobby/lobby_widgets.h"
#include "screens/lobby/social/challenge.h"
#include "services/backend/backend_manager.h"
#include "services/online/network_manager.h"
#include "shell/screen_pieces.h"
#include "shell/ui_manager.h"

namespace baloot {

using enum alignment;

void FriendsScreen::Subscribe() {
    Listen(Gui().onButtonClickCallBackEvent,
           [this](const ui::Widget& button, const std::string& id) {
               // The event also reports buttons outside this list. A challenge button sits in a
               // row and the row in the list, hence two steps up. Wrapping the button in one more
               // widget would make its taps go unnoticed.
               if (button.Parent().Parent() == list) Challenge(id);
           });
    Listen(Backend().onMyBackendFriendsDataListener, &FriendsScreen::AddBackendGameFriends);
    Listen(Backend().onSocialLoginListener, [this] {
        // A login while the pop-up is closed needs no request, since OnOpened makes one.
        if (IsShown()) Backend().GetBackendFriends();
    });
    Listen(Backend().onSocialListener, [this](const std::string& msg) {
        // The message borrows the label for an empty list, so it is seen only while that label is
        // active. The next list puts the usual words back.
        if (!msg.empty()) noFriendTxt.SetText(msg);
    });
}

void FriendsScreen::Build() {
    CreatePopUp("friendsScreen", {.size = {W(85), H(75)}});
    const ui::Widget cost =
        Gui().CreateText("cost", base, {TopCenter, {W(65), W(5)}, {0, -W(8)}}, FontSize(2));
    Localize(cost, Skin().Texts(UiText::ChallengeCost).Filled(std::to_string(ChallengeStake())));

    const ui::Widget well = Gui().CreateImage(Skin().popUpInsideBase, "ScrollableGO", base,
                                              {MiddleCenter, {W(79), H(75) - W(32)}, {0, W(2)}});
    noFriendTxt = Gui().CreateText("noFriendTxt", well, {.size = {W(65), W(18)}}, FontSize(2));
    Localize(noFriendTxt, UiText::NoFriends);
    list = CreateRowList(*this, well);

    const ui::Widget add = CreateSocialButton(*this, "addFriends", base, W(9));
    Localize(add.Child(0), UiText::Add);
    OnClick(add, [this] { Backend().SocialInvite(); });
    CreateCloseButton(*this, base);
}

// The last list shows until the new one comes, with its buttons judged afresh.
void FriendsScreen::OnOpened() {
    AddBackendGameFriends(Backend().backendFriendsList);
    Backend().GetBackendFriends();
}

void FriendsScreen::AddBackendGameFriends(const std::vector<protocol::Profile>& friendsList) {
    if (!Root()) return;
    // The downloads write into pictures inside these rows, so they are stopped before the rows go.
    portraits.StopDownloads();
    DestroyChildren(list);
    for (const protocol::Profile& profile : friendsList) {
        if (!profile.displayName.empty() && !profile.avatarUrl.empty()) CreateFriendRow(profile);
    }
    noFriendTxt.SetText(Skin().Text(UiText::NoFriends));
    // Counts rows and not profiles: two friends without a picture give no row, and the label must
    // still show.
    noFriendTxt.SetActive(list.ChildCount() == 0);
}

void FriendsScreen::CreateFriendRow(const protocol::Profile& profile) {
    const ui::Widget row = CreateRow(*this, "friendBase", list);
    portraits.Create(row, {MiddleRight, {W(10), W(10)}, {-W(7), 0}}, profile.avatarUrl,
                     Skin().AVATAR_GUEST_1_);
    CreateName(*this, profile.displayName, row, {MiddleRight, {W(32), W(9)}, {-W(30), 0}},
               FontSize(2), textalign::Right);

    const ui::Widget button =
        Gui().CreateButton(Skin().socialBtnBase, profile.playerId, "challengeSocialFriends", row,
                           {MiddleLeft, {W(25), W(8)}, {W(15), 0}});
    CreateLabel(UiText::Challenge, button, {.size = {W(21), W(5)}}, FontSize(2));
    button.SetInteractable(CanChallenge());
}

// The private room's stake is paid already.
bool FriendsScreen::CanChallenge() const {
    return Shell().IsShown(Screens::PRIVATE) || CanAffordChallenge(Record());
}

void FriendsScreen::Challenge(const std::string& friendId) {
    // The button was judged when its row was built, and the balance or the private room may have
    // changed since.
    if (!CanChallenge()) return;
    const std::string ownRoom = Sibling<NetworkManager>().GetWaitingRoomName();
    if (!ownRoom.empty()) {
        Backend().ChallengeOtherPlayer(friendId, ownRoom);
        return Close();
    }
    // For players A and B and a unique part 7 the id is "A_B_7". The friend is sent the same id
    // that this player enters, which is how the two meet.
    const std::string roomId =
        Backend().BackendID + "_" + friendId + "_" + IDGenerator::GetUniqueID(GetRuntime());
    Backend().ChallengeOtherPlayer(friendId, roomId);
    EnterChallenge(*this, roomId);
}

}  // namespace baloot
