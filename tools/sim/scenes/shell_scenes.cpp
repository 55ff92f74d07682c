/*
 * Stages the pictures of the start, the busy screen and the message box. Connecting holds the
 * requests back, and Splash and NoNetwork build on it by changing the busy screen afterwards. The
 * others wait for a screen to show and then let half a second pass.
 */
#include "services/player/player_data.h"
#include "shell/ui_manager.h"
#include "sim/scenes/scenes.h"

namespace sim {
namespace {

using baloot::MessageText;
using baloot::Screens;

// A returning player whose requests are still on their way.
void Connecting(Device& device) {
    device.Record().SetLogInAccount(baloot::PlayerData::kGuestLogin);
    // Set before any frame has run, so that the first requests are held back too and the busy
    // screen is still up half a second later.
    device.Port().SetDelay(Device::kPatience);
    device.GetWorld().Advance(0.5);
}

void Splash(Device& device) {
    Connecting(device);
    device.Shell().HideScreen(Screens::BUSY);
}

void NoNetwork(Device& device) {
    Connecting(device);
    device.Shell().GetBusyScreen(baloot::BusyType::NONETWORK, baloot::BusyLine::Unchanged);
}

void FailedLogin(Device& device) {
    // The server has to be gone before the tap, or the login could succeed.
    device.GetWorld().GetNetwork().StopServer();
    device.Tap("guestLogin");
    device.WaitFor(Screens::MESSAGE);
    device.GetWorld().Advance(0.5);
}

void QuitQuestion(Device& device) {
    device.WaitFor(Screens::LANGUAGE);
    device.PressBack();
    device.GetWorld().Advance(0.5);
}

void MessageWithNumber(Device& device) {
    device.WaitFor(Screens::LANGUAGE);
    const std::string text = device.Get<baloot::SkinManager>().Text(MessageText::RateReward, 250);
    device.Shell().GetMessageScreen({}, text, false);
    device.GetWorld().Advance(0.5);
}

}  // namespace

std::vector<Scene> ShellScenes() {
    return {
        {"splash", Splash},
        {"busy", Connecting},
        {"busy-offline", NoNetwork},
        {"message", FailedLogin},
        {"message-question", QuitQuestion},
        {"message-number", MessageWithNumber},
    };
}

}  // namespace sim
