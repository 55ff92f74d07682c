#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/social/social_dialogs.h"
#include "screens/common/pop_up.h"
#include "screens/lobby/social/portraits.h"

namespace baloot {

// The dialog in which the player ticks the friends who are to get a gift or an invitation.
class RecipientsScreen final : public PopUp {
public:
    using Answer = std::function<void(std::vector<std::string>)>;

    explicit RecipientsScreen(engine::SceneObject& object) : PopUp(object, Screens::RECIPIENTS) {}

    // Opens the dialog. However it leaves the stack, it answers once: no ids unless confirmed.
    void Ask(const platform::RequestDraft& draft, const std::vector<platform::Person>& friends,
             Answer onAnswer);

private:
    void Build() override;
    void OnOpened() override;
    void ScreenOutAnimation(bool animation) override;

    void CreateFriendRow(const platform::Person& person);
    void Toggle(const std::string& id, const ui::Widget& tick);
    void Give(std::vector<std::string> ids);

    ui::Widget titleTxt;
    ui::Widget msgTxt;
    ui::Widget list;
    ui::Widget nobodyTxt;
    ui::Widget okBt;
    Portraits portraits{*this};
    std::vector<std::string> chosen;
    Answer answer;
};

}  // namespace baloot
