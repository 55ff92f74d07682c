#pragma once

#include <string>

#include "sim/device.h"

// What players do among friends, by taps. Each step throws a Failure when it cannot be done.
namespace sim {

// From the app's start to the home screen, signed in to the social network under that name.
void SignInAs(Device& device, const std::string& name);
Device& AddFriend(World& world, const std::string& name);

// From the home screen and back to it.
void SendGiftCard(Device& sender, const std::string& recipient);

// In the open friends list.
void TapChallenge(Device& device, const std::string& name);

}  // namespace sim
