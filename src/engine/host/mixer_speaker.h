#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/ui/device.h"

struct Mix_Chunk;

namespace engine {

// Plays each slot on the mixer channel of the same number. The audio device is opened for the first
// sound; where there is none, sounds go to a driver that plays nothing.
class MixerSpeaker final : public Speaker {
public:
    MixerSpeaker() = default;
    MixerSpeaker(const MixerSpeaker&) = delete;
    MixerSpeaker& operator=(const MixerSpeaker&) = delete;
    ~MixerSpeaker() override;

    void Assign(int slot, std::string wavPath) override;
    void Play(int slot) override;
    void Stop(int slot) override;

    bool IsPlaying(int slot) const;

private:
    enum class Output { Untried, Open, Failed };

    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };

    struct Source {
        std::string path;
        std::unique_ptr<Mix_Chunk, ChunkDeleter> chunk;
    };

    bool HasChannel(int slot) const;

    std::map<int, Source> sources;
    Output output = Output::Untried;
};

}  // namespace engine
