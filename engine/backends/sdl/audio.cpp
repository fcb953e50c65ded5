// Audio through SDL_mixer. Music is one stream (preloaded, looped, paused, resumed); effects play on
// free channels with their own pan and gain. SDL_mixer has no pitch control, so an effect with a
// pitch other than 1 plays a resampled copy of its sound (faster and higher, or slower and lower).
// Opening the device can take a good part of a second (a sound server to reach), so it is opened on
// a thread of its own while the first frames are drawn; music asked for meanwhile starts once it is
// open, and effects asked for meanwhile are dropped (as when every channel is busy). In a page it is
// opened when the first sound is asked for.
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "engine/log.h"
#include "sdl_parts.h"

namespace engine::sdl {
namespace {

constexpr int kChannels = 2;
constexpr int kEffectChannels = 16;

// A copy of `chunk` (signed 16-bit interleaved frames) played `pitch` times as fast.
Mix_Chunk* resampled(const Mix_Chunk& chunk, float pitch) {
    const auto* in = reinterpret_cast<const Sint16*>(chunk.abuf);
    const std::size_t inFrames = chunk.alen / (sizeof(Sint16) * kChannels);
    const auto outFrames = static_cast<std::size_t>(static_cast<double>(inFrames) / pitch);
    if (inFrames < 2 || outFrames == 0) return nullptr;
    const std::size_t bytes = outFrames * kChannels * sizeof(Sint16);
    auto* out = static_cast<Sint16*>(SDL_malloc(bytes));
    if (!out) return nullptr;
    for (std::size_t f = 0; f < outFrames; ++f) {
        const double at = static_cast<double>(f) * pitch;
        const std::size_t i = std::min(static_cast<std::size_t>(at), inFrames - 2);
        const double t = std::min(1.0, at - static_cast<double>(i));
        for (int c = 0; c < kChannels; ++c) {
            const double a = in[i * kChannels + c], b = in[(i + 1) * kChannels + c];
            out[f * kChannels + c] = static_cast<Sint16>(std::lround(a + (b - a) * t));
        }
    }
    Mix_Chunk* copy = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(out), static_cast<Uint32>(bytes));
    if (!copy) {
        SDL_free(out);
        return nullptr;
    }
    copy->allocated = 1;  // Mix_FreeChunk frees the samples too
    return copy;
}

// Opens the audio device; false (and one diagnostic line) when there is none.
bool openDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        diagnostic("no audio: %s", SDL_GetError());
        return false;
    }
    // The sample format is fixed so that effects can be resampled for their pitch.
    if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, kChannels, 1024, nullptr, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE) != 0) {
        diagnostic("no audio: %s", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    Mix_AllocateChannels(kEffectChannels);
    return true;
}

class MixerAudio : public AudioOutput {
public:
    MixerAudio() {
#ifndef __EMSCRIPTEN__  // a page's audio belongs to its main thread
        opening_ = true;
        opener_ = std::thread([this] {
            const bool open = openDevice();
            {
                std::lock_guard lock(mutex_);
                opening_ = false;
                open_ = open;
                startWaitingMusic();
            }
            SDL_TLSCleanup();  // SDL's per-thread state (its error buffer, made by a device that fails)
        });
#endif
    }

    ~MixerAudio() override {
        if (opener_.joinable()) opener_.join();
        if (!open_) return;
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (auto& [key, chunk] : chunks_)
            if (chunk) Mix_FreeChunk(chunk);
        for (auto& [path, music] : music_)
            if (music) Mix_FreeMusic(music);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void preloadMusic(const std::string& path) override {
        std::lock_guard lock(mutex_);
        if (ready()) musicFor(path);
    }

    void playMusic(const std::string& path, bool loop) override {
        std::lock_guard lock(mutex_);
        if (!ready()) {
            waitingMusic_ = WaitingMusic{path, loop, false};
            return;
        }
        play(path, loop);
    }

    void pauseMusic() override {
        std::lock_guard lock(mutex_);
        if (waitingMusic_) waitingMusic_->paused = true;
        if (open_) Mix_PauseMusic();
    }
    void resumeMusic() override {
        std::lock_guard lock(mutex_);
        if (waitingMusic_) waitingMusic_->paused = false;
        if (open_) Mix_ResumeMusic();
    }

    void playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override {
        std::lock_guard lock(mutex_);
        if (!ready()) return;
        Mix_Chunk* chunk = chunkFor(path, pitch);
        if (!chunk) return;
        const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0) return;  // every channel busy: the effect is dropped, as on a phone
        // Gain is per channel (not Mix_VolumeChunk), so two plays of one sound keep their own gains.
        Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
        const float p = std::clamp(pan, -1.0f, 1.0f);
        const auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f - p)));
        const auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f + p)));
        Mix_SetPanning(channel, left, right);  // 255, 255 removes the panning of an earlier effect
    }

private:
    struct WaitingMusic {
        std::string path;
        bool loop = false;
        bool paused = false;
    };

    // Whether the device is open, opening it now in a build without threads (under mutex_).
    bool ready() {
        if (opening_) return false;
        if (!triedToOpen_ && !opener_.joinable()) open_ = openDevice();
        triedToOpen_ = true;
        return open_;
    }

    // The music asked for while the device was opening (under mutex_).
    void startWaitingMusic() {
        if (!waitingMusic_) return;
        const WaitingMusic music = *waitingMusic_;
        waitingMusic_.reset();
        if (!open_) return;
        play(music.path, music.loop);
        if (music.paused) Mix_PauseMusic();
    }

    void play(const std::string& path, bool loop) {
        Mix_Music* music = musicFor(path);
        if (!music) return;
        if (Mix_PlayMusic(music, loop ? -1 : 0) != 0) diagnostic("cannot play %s: %s", path.c_str(), Mix_GetError());
        Mix_ResumeMusic();  // a new piece plays even if the previous one was paused
    }

    Mix_Music* musicFor(const std::string& path) {
        if (!open_) return nullptr;
        if (auto it = music_.find(path); it != music_.end()) return it->second;
        Mix_Music* music = Mix_LoadMUS(path.c_str());
        if (!music) diagnostic("cannot load music %s: %s", path.c_str(), Mix_GetError());
        music_.emplace(path, music);
        return music;
    }

    Mix_Chunk* chunkFor(const std::string& path, float pitch) {
        if (!open_) return nullptr;
        // Pitches are kept to two decimals so a sweep does not make a copy per value.
        const int hundredths = std::clamp(static_cast<int>(std::lround(pitch * 100)), 25, 400);
        const auto key = std::make_pair(path, hundredths);
        if (auto it = chunks_.find(key); it != chunks_.end()) return it->second;
        Mix_Chunk* chunk = nullptr;
        if (hundredths == 100) {
            chunk = Mix_LoadWAV(path.c_str());
            if (!chunk) diagnostic("cannot load sound %s: %s", path.c_str(), Mix_GetError());
        } else if (Mix_Chunk* original = chunkFor(path, 1.0f)) {
            chunk = resampled(*original, static_cast<float>(hundredths) / 100.0f);
        }
        chunks_.emplace(key, chunk);
        return chunk;
    }

    std::mutex mutex_;  // the opener thread hands the open device over under it
    std::thread opener_;
    bool opening_ = false;
    bool triedToOpen_ = false;
    bool open_ = false;
    std::optional<WaitingMusic> waitingMusic_;
    std::map<std::string, Mix_Music*> music_;
    std::map<std::pair<std::string, int>, Mix_Chunk*> chunks_;
};

}  // namespace

std::unique_ptr<AudioOutput> makeMixerAudio() { return std::make_unique<MixerAudio>(); }

}  // namespace engine::sdl
