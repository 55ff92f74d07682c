#include "engine/host/mixer_speaker.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <utility>

#include "engine/runtime/log.h"

namespace engine {
namespace {

constexpr int kSampleRate = 44'100;
constexpr int kStereo = 2;
constexpr int kBufferSamples = 2048;

bool OpenDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, kStereo, kBufferSamples) == 0) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

bool OpenAnyDevice() {
    if (OpenDevice()) return true;
    LogInfo("No audio device, so the sounds are silent: {}", SDL_GetError());
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    return OpenDevice();
}

}  // namespace

void MixerSpeaker::ChunkDeleter::operator()(Mix_Chunk* chunk) const {
    Mix_FreeChunk(chunk);
}

MixerSpeaker::~MixerSpeaker() {
    sources.clear();
    if (output != Output::Open) return;
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerSpeaker::Assign(int slot, std::string wavPath) {
    if (slot >= 0) sources[slot] = {std::move(wavPath), nullptr};
}

void MixerSpeaker::Play(int slot) {
    const auto found = sources.find(slot);
    if (found == sources.end()) return;
    if (output == Output::Untried) output = OpenAnyDevice() ? Output::Open : Output::Failed;
    if (output == Output::Failed) return;

    Source& source = found->second;
    if (!source.chunk) source.chunk.reset(Mix_LoadWAV(source.path.c_str()));
    if (!source.chunk) {
        LogError("Cannot read the sound {}", source.path);
        sources.erase(found);
        return;
    }
    if (!HasChannel(slot)) Mix_AllocateChannels(slot + 1);
    Mix_PlayChannel(slot, source.chunk.get(), 0);
}

void MixerSpeaker::Stop(int slot) {
    if (HasChannel(slot)) Mix_HaltChannel(slot);
}

bool MixerSpeaker::IsPlaying(int slot) const {
    return HasChannel(slot) && Mix_Playing(slot) != 0;
}

bool MixerSpeaker::HasChannel(int slot) const {
    constexpr int kOnlyCount = -1;
    return output == Output::Open && slot >= 0 && slot < Mix_AllocateChannels(kOnlyCount);
}

}  // namespace engine
