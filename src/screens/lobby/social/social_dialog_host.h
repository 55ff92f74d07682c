/*
 * Forwards the social client's two questions to the dialogs that ask them and moves the answer
 * callback along, keeping no state of its own.
 */
#pragma once

#include <utility>

#include "engine/runtime/component.h"
#include "platform/social/social_client.h"
#include "screens/lobby/social/recipients_screen.h"
#include "screens/lobby/social/sign_in_screen.h"

namespace baloot {

// Puts the social network's questions to the player, through the two screens beside it.
class SocialDialogHost final : public engine::Component, public platform::SocialDialogs {
public:
    using Component::Component;

    void AskDisplayName(SignInScreen::Answer answer) override {
        Sibling<SignInScreen>().Ask(std::move(answer));
    }

    void PickRecipients(const platform::RequestDraft& draft,
                        const std::vector<platform::Person>& friends,
                        RecipientsScreen::Answer answer) override {
        Sibling<RecipientsScreen>().Ask(draft, friends, std::move(answer));
    }

private:
    // The client is given a bare pointer to this component, so OnDestroyed has to take it back
    // before the component is gone.
    void OnCreated() override { Use<platform::SocialClient>().SetDialogs(this); }
    void OnDestroyed() override { Use<platform::SocialClient>().SetDialogs(nullptr); }
};

}  // namespace baloot
