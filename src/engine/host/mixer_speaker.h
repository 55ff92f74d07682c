#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/ui/device.h"

struct Mix_Chunk;

namespace engine {

// Plays each slot on the mixer channel of the same number. The mixer library and the audio device
// are opened for the first sound; where there is no device, sounds go to a driver that plays
// nothing, and where there is no mixer, nowhere.
class MixerSpeaker final : public Speaker {
public:
    MixerSpeaker();
    MixerSpeaker(const MixerSpeaker&) = delete;
    MixerSpeaker& operator=(const MixerSpeaker&) = delete;
    ~MixerSpeaker() override;

    void Assign(int slot, std::string wavPath) override;
    void Play(int slot) override;
    void Stop(int slot) override;

    bool IsPlaying(int slot) const;

private:
    enum class Output { Untried, Open, Failed };

    struct Mixer;

    struct ChunkDeleter {
        const Mixer* mixer;  // Set along with the chunk.
        void operator()(Mix_Chunk* chunk) const;
    };

    struct Source {
        std::string path;
        std::unique_ptr<Mix_Chunk, ChunkDeleter> chunk;
    };

    bool Open();
    bool HasChannel(int slot) const;

    // Outlives the sources, whose chunks it frees.
    std::unique_ptr<Mixer> mixer;
    std::map<int, Source> sources;
    Output output = Output::Untried;
};

}  // namespace engine
