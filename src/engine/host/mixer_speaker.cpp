/*
 * Plays sounds through a mixer library that is loaded at run time. Assign only notes a path; the
 * first Play of an assigned slot loads the library and opens a device, and each slot's file is
 * read when it is first played. The output state records how that opening went, and guards the
 * calls into the mixer from Stop, IsPlaying and the destructor.
 */
#include "engine/host/mixer_speaker.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <optional>
#include <utility>

#include "engine/runtime/loaded_library.h"
#include "engine/runtime/log.h"

namespace engine {
namespace {

constexpr int kSampleRate = 44'100;
constexpr int kStereo = 2;
constexpr int kBufferSamples = 2048;

// The mixer links a decoder for every format it knows, and loading them all would hold up the start
// of the game by several milliseconds.
constexpr const char* kMixerLibrary = "libSDL2_mixer-2.0.so.0";

}  // namespace

// The functions of the mixer library that the speaker calls.
struct MixerSpeaker::Mixer {
    static std::unique_ptr<Mixer> Load() {
        const std::optional<LoadedLibrary> library = LoadedLibrary::Open(kMixerLibrary);
        if (!library) return nullptr;
        auto mixer = std::make_unique<Mixer>();
        // The chain stops at the first name not found, and a table with a gap is dropped whole, so
        // a Mixer that Load returns has all its functions.
        const bool complete = library->Find("Mix_OpenAudio", mixer->open) &&
                              library->Find("Mix_CloseAudio", mixer->close) &&
                              library->Find("Mix_LoadWAV", mixer->load) &&
                              library->Find("Mix_FreeChunk", mixer->free) &&
                              library->Find("Mix_AllocateChannels", mixer->allocateChannels) &&
                              library->Find("Mix_PlayChannel", mixer->play) &&
                              library->Find("Mix_HaltChannel", mixer->halt) &&
                              library->Find("Mix_Playing", mixer->playing);
        return complete ? std::move(mixer) : nullptr;
    }

    // The types come from the mixer's header, but decltype does not evaluate its operand, so the
    // program needs no link to the library.
    decltype(&Mix_OpenAudio) open = nullptr;
    decltype(&Mix_CloseAudio) close = nullptr;
    decltype(&Mix_LoadWAV) load = nullptr;
    decltype(&Mix_FreeChunk) free = nullptr;
    decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
    decltype(&Mix_PlayChannel) play = nullptr;
    decltype(&Mix_HaltChannel) halt = nullptr;
    decltype(&Mix_Playing) playing = nullptr;
};

namespace {

bool OpenDevice(const auto& mixer) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (mixer.open(kSampleRate, MIX_DEFAULT_FORMAT, kStereo, kBufferSamples) == 0) return true;
    // Undoes the initialisation above, so that a second try starts the audio subsystem afresh and
    // heeds a changed driver hint.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

bool OpenAnyDevice(const auto& mixer) {
    if (OpenDevice(mixer)) return true;
    LogInfo("No audio device, so the sounds are silent: {}", SDL_GetError());
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    return OpenDevice(mixer);
}

}  // namespace

void MixerSpeaker::ChunkDeleter::operator()(Mix_Chunk* chunk) const {
    mixer->free(chunk);
}

MixerSpeaker::MixerSpeaker() = default;

MixerSpeaker::~MixerSpeaker() {
    // Chunks are freed through the mixer's functions, and while its device is still open, so they
    // go before the close below.
    sources.clear();
    if (output != Output::Open) return;
    mixer->close();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerSpeaker::Assign(int slot, std::string wavPath) {
    // A new path replaces the old chunk, which is freed here, and the next Play reads the new
    // file. The null chunk's deleter has no mixer yet, which is fine as a null pointer is never
    // deleted.
    if (slot >= 0) sources[slot] = {std::move(wavPath), nullptr};
}

bool MixerSpeaker::Open() {
    mixer = Mixer::Load();
    if (!mixer) {
        LogError("No sounds, for the mixer cannot be loaded: {}", SDL_GetError());
        return false;
    }
    return OpenAnyDevice(*mixer);
}

void MixerSpeaker::Play(int slot) {
    const auto found = sources.find(slot);
    if (found == sources.end()) return;
    // Opening is tried once. After a failure, every later Play returns at the next line.
    if (output == Output::Untried) output = Open() ? Output::Open : Output::Failed;
    if (output == Output::Failed) return;

    Source& source = found->second;
    if (!source.chunk) source.chunk = {mixer->load(source.path.c_str()), {mixer.get()}};
    if (!source.chunk) {
        LogError("Cannot read the sound {}", source.path);
        // Forgets the slot, so that playing it again neither reads the file nor logs once more
        // until it is assigned anew.
        sources.erase(found);
        return;
    }
    // Channels count from 0, so slot 9 needs 10 of them. As this runs only when the slot has none,
    // the number never shrinks here.
    if (!HasChannel(slot)) mixer->allocateChannels(slot + 1);
    mixer->play(slot, source.chunk.get(), 0);
}

void MixerSpeaker::Stop(int slot) {
    if (HasChannel(slot)) mixer->halt(slot);
}

bool MixerSpeaker::IsPlaying(int slot) const {
    return HasChannel(slot) && mixer->playing(slot) != 0;
}

bool MixerSpeaker::HasChannel(int slot) const {
    constexpr int kOnlyCount = -1;
    // The mixer answers -1 with the number of channels and changes nothing. The output is tested
    // first, since there may be no mixer before the first Play.
    return output == Output::Open && slot >= 0 && slot < mixer->allocateChannels(kOnlyCount);
}

}  // namespace engine
