/*
 * Assigns the recordings to the speaker's slots on the first frame, then plays and stops them by
 * slot while sound is on. audioState is a copy of the player's stored setting, and
 * ChangeAudioStatus updates both.
 */
#include "shell/catalogue/audio_manager.h"

#include <fmt/core.h>

#include "engine/ui/device.h"
#include "services/player/player_data.h"
#include "shell/catalogue/skin_manager.h"

namespace baloot {

void AudioManager::OnFirstFrame() {
    const std::string& folder = Sibling<SkinManager>().soundFolder;
    int slot = 0;
    for (const std::string_view name : kAudioNames) {
        // Slots are numbered by position in the list, which is what lets PlaySound cast an Audio
        // to its slot: Hokom is 4 in both.
        Use<engine::Speaker>().Assign(slot++, fmt::format("{}/{}.wav", folder, name));
    }
    audioState = PlayerData::Instance(GetRuntime()).GetAudioStatus();
}

void AudioManager::PlaySound(Audio audio) const {
    if (audioState) Use<engine::Speaker>().Play(static_cast<int>(audio));
}

void AudioManager::StopSound(Audio audio) const {
    if (audioState) Use<engine::Speaker>().Stop(static_cast<int>(audio));
}

bool AudioManager::ChangeAudioStatus(bool state) {
    PlayerData::Instance(GetRuntime()).SetAudioStatus(state);
    audioState = state;
    return state;
}

bool AudioManager::ChangeMusicStatus(bool state) {
    // The music setting is only stored; it has no copy here and does not affect the sounds above.
    PlayerData::Instance(GetRuntime()).SetMusicStatus(state);
    return state;
}

}  // namespace baloot
