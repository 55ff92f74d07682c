/*
 * Brings a device to one lobby screen per scene, by the taps a user would make, and lets it come
 * to rest there. LobbyScenes pairs each name with its function. Apart from the language scene,
 * which stops before signing in, each function signs in by itself and so depends on no other.
 */
#include "services/player/player_data.h"
#include "sim/scenes/scenes.h"

namespace sim {
namespace {

using baloot::Screens;

constexpr double kSecondsToSettle = 1;

void TapAndSettle(Device& device, const std::string& button) {
    device.Tap(button);
    device.GetWorld().Advance(kSecondsToSettle);
}

void Language(Device& device) {
    device.WaitFor(Screens::LANGUAGE);
    device.GetWorld().Advance(kSecondsToSettle);
}

void Home(Device& device) {
    device.SignIn();
}

// A player of long standing, whose numbers need all their room.
void SignInVeteran(Device& device) {
    // Signing in comes first, then the record is filled, so the screens opened afterwards find
    // these numbers.
    device.SignIn();
    baloot::PlayerData& record = device.Record();
    record.SetXP(148'250);
    record.SetMatches(1'204);
    record.SetWins(688);
    record.SetEarnings(9'412'500);
    record.SetBalance(2'750'300);
}

void HomeAfterGift(Device& device) {
    SignInVeteran(device);
    TapAndSettle(device, "GiftBox");
    device.Tap("Base");
    // The drag goes 400 units to the right and follows the tap at once; the wait comes after both.
    device.Drag({-200, 0}, {200, 0});
    device.GetWorld().Advance(kSecondsToSettle);
}

void Chest(Device& device) {
    device.SignIn();
    TapAndSettle(device, "GiftBox");
    // Together with the wait in TapAndSettle, the scene ends 1.3 s after the tap.
    device.GetWorld().Advance(0.3);
}

void Profile(Device& device) {
    SignInVeteran(device);
    TapAndSettle(device, "profile");
}

void SettingsPopUp(Device& device) {
    device.SignIn();
    TapAndSettle(device, "settings");
}

}  // namespace

std::vector<Scene> LobbyScenes() {
    return {
        {"language", Language}, {"home", Home},       {"home-training", HomeAfterGift},
        {"chest", Chest},       {"profile", Profile}, {"settings", SettingsPopUp},
    };
}

}  // namespace sim
