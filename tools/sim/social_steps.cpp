/*
 * Strings taps into whole errands among friends, for scenes and other callers. SignInAs is the
 * base: AddFriend runs it on a new device, and SendGiftCard needs a sender who is at the home
 * screen, where SignInAs ends.
 */
#include "sim/social_steps.h"

#include "services/player/player_data.h"
#include "sim/world.h"

namespace sim {

using baloot::Screens;

void SignInAs(Device& device, const std::string& name) {
    device.SignIn();
    device.Tap("friends");
    device.Tap("addFriends");
    device.WaitFor(Screens::SIGNIN);
    device.Type(name);
    device.Tap("okBt");
    device.GetWorld().WaitUntil("the sign-in",
                                [&] { return device.Record().IsLoggedInAsSocial(); });
    device.Tap("close");
    device.SignIn();
}

Device& AddFriend(World& world, const std::string& name) {
    Device& device = world.AddDevice();
    SignInAs(device, name);
    return device;
}

void SendGiftCard(Device& sender, const std::string& recipient) {
    sender.Tap("luckyCards");
    sender.Tap("sendGiftCards");
    sender.TapText(recipient);
    sender.Tap("okBt");
    sender.Tap("BACK_ICON");
    sender.SignIn();
}

void TapChallenge(Device& device, const std::string& name) {
    device.GetWorld().WaitUntil("a challenge to " + name, [&] {
        // Tried again until the tap succeeds, as the friend may not be listed yet. The button is
        // looked up under the parent of the name's text, so that it belongs to that friend's row.
        return device.TryTap(device.FindText(name).Parent().FindShown("challengeSocialFriends"));
    });
    device.GetWorld().Step();
}

}  // namespace sim
