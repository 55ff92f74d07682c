/*
 * Starts the shell and holds the state that the game and the screens share. Modes are kept here
 * and mirrored in PlayerData, and sound requests go to the sibling AudioManager. Questions go out
 * through GetMessageScreen with a screen's root as their source, and a positive answer comes back
 * to Positive, which acts by that source.
 */
#include "shell/ui_manager.h"

#include "engine/ui/device.h"
#include "services/player/player_data.h"
#include "services/player/preferences.h"
#include "shell/catalogue/audio_manager.h"
#include "shell/message_screen.h"

namespace baloot {

void UIManager::OnEnabled() {
    Listen(Use<engine::DeviceControls>().onBackKey, &UIManager::OnBackKey);
    Listen(Sibling<MessageScreen>().onPositive, &UIManager::Positive);
    ListenToOnlineMatch();
}

void UIManager::OnFirstFrame() {
    auto& device = Use<engine::DeviceControls>();
    device.KeepAwake();
    Preferences::Instance(GetRuntime()).region = Region::MiddleEast;
    Sibling<GUIBaseClass>().Init();
    // Must precede the splash, whose Build already reads the grid. The height follows from the
    // width: a width of 1000 at an aspect ratio of 0.5 gives 2000.
    Shared<Constants>().Calculate(GUIBaseClass::width, GUIBaseClass::width / device.AspectRatio());
    GetSplashScreen();
}

void UIManager::SetGameMode(GameMode mode) {
    gameMode = mode;
    // These two modes stay out of the store, so RestoreGameMode can bring back the mode that was
    // chosen before them.
    if (mode != GameMode::TUTORIAL && mode != GameMode::FALLBACK) {
        PlayerData::Instance(GetRuntime()).SetGameMode(mode);
    }
}

void UIManager::RestoreGameMode() {
    gameMode = PlayerData::Instance(GetRuntime()).GetGameMode();
}

void UIManager::SetPlayMode(int people) {
    maxPlayers = people;
    // A size without a matching seat count changes maxPlayers only, and the play mode in force is
    // stored again.
    if (people >= 1 && people <= std::ssize(players)) playMode = static_cast<PlayMode>(people);
    PlayerData::Instance(GetRuntime()).SetPlayMode(playMode);
}

void UIManager::SetPlayerStatus(PlayerStatus status) {
    playerStatus = status;
    // A new message would replace the one showing and leave its source unanswered, so the notice
    // is skipped then; the status is IDLE all the same.
    if (status == PlayerStatus::IDLE && IsShown(Screens::GAME) && !IsShown(Screens::MESSAGE)) {
        GetMessageScreen(RootOf(Screens::GAME).Object(), MessageText::Idle, false);
    }
}

void UIManager::QuitButtonConfirm(const ui::Widget& go) {
    GetMessageScreen(go.Object(), MessageText::Quit, true);
}

// A question's source is the root of the screen that it was asked over.
void UIManager::Positive(const engine::ObjectRef& source) {
    const Screens screen = GetScreen(source);
    if (screen == Screens::HOME || screen == Screens::LANGUAGE) {
        Use<engine::DeviceControls>().Quit();
    } else if (screen == Screens::GAME) {
        // Ends the IDLE state once the user has confirmed the notice that SetPlayerStatus put over
        // the table.
        playerStatus = PlayerStatus::ACTIVE;
    }
}

bool UIManager::ChangeAudioStatus(bool state) {
    return Sibling<AudioManager>().ChangeAudioStatus(state);
}

bool UIManager::ChangeMusicStatus(bool state) {
    return Sibling<AudioManager>().ChangeMusicStatus(state);
}

void UIManager::PlaySound(Audio audio) {
    Sibling<AudioManager>().PlaySound(audio);
}

void UIManager::StopSound(Audio audio) {
    Sibling<AudioManager>().StopSound(audio);
}

}  // namespace baloot
