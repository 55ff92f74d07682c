#pragma once

#include "engine/runtime/component.h"
#include "shell/catalogue/audio.h"

namespace baloot {

// Plays the catalogue's sounds while the sound switch is on. It stands beside a SkinManager.
class AudioManager : public engine::Component {
public:
    using Component::Component;

    void PlaySound(Audio audio) const;
    void StopSound(Audio audio) const;

    // Both store the switch and answer it. The game has no music, so that switch is only kept.
    bool ChangeAudioStatus(bool state);
    bool ChangeMusicStatus(bool state);

private:
    void OnFirstFrame() override;

    bool audioState = false;
};

}  // namespace baloot
