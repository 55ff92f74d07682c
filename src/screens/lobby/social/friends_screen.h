#pragma once

#include <string>
#include <vector>

#include "protocol/backend.h"
#include "screens/common/pop_up.h"
#include "screens/lobby/social/portraits.h"

namespace baloot {

// The pop-up that lists the player's friends. A challenge opens a room for the two, or, from the
// private room, invites the friend into that.
class FriendsScreen final : public PopUp {
public:
    explicit FriendsScreen(engine::SceneObject& object) : PopUp(object, Screens::FRIENDS) {}

private:
    void Build() override;
    void Subscribe() override;
    void OnOpened() override;

    void AddBackendGameFriends(const std::vector<protocol::Profile>& friendsList);
    void CreateFriendRow(const protocol::Profile& profile);
    bool CanChallenge() const;
    void Challenge(const std::string& friendId);

    ui::Widget list;
    ui::Widget noFriendTxt;
    Portraits portraits{*this};
};

}  // namespace baloot
