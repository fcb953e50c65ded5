// The desktop's audio opens its device on a thread of its own: music asked for before the device is
// open starts once it is, in the state last asked for; with no device at all, every call is a no-op
// and one line says so.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/log.h"
#include "engine/platform.h"
#include "sdl_parts.h"

namespace {

const std::string kMusic = std::string(VELDMOOR_ASSET_DIR) + "/bg_new.mp3";

// Waits (a few seconds at most) until the opener has handed over the music it was asked for.
bool musicStarted() {
    for (int i = 0; i < 300 && Mix_PlayingMusic() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return Mix_PlayingMusic() != 0;
}

enum class Ask { Play, Pause, Resume };

TEST(MixerAudio, MusicAskedForWhileTheDeviceOpensStartsInTheStateLastAskedFor) {
    struct Case {
        const char* name;
        std::vector<Ask> asks;
        bool paused;
    };
    const Case cases[] = {
        {"played", {Ask::Play}, false},
        {"played then paused (the game went to the background)", {Ask::Play, Ask::Pause}, true},
        {"paused and resumed", {Ask::Play, Ask::Pause, Ask::Resume}, false},
        {"paused before it was asked for, then played", {Ask::Pause, Ask::Play}, false},
    };
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<engine::AudioOutput> audio = engine::sdl::makeMixerAudio();
        for (Ask ask : c.asks) {
            if (ask == Ask::Play) audio->playMusic(kMusic, true);
            if (ask == Ask::Pause) audio->pauseMusic();
            if (ask == Ask::Resume) audio->resumeMusic();
        }
        ASSERT_TRUE(musicStarted());
        EXPECT_EQ(Mix_PausedMusic() != 0, c.paused);
        audio.reset();
    }
}

TEST(MixerAudio, WithNoDeviceEveryCallDoesNothingAndOneLineSaysSo) {
    std::vector<std::string> diagnostics;
    engine::setDiagnosticSink([&](const std::string& line) { diagnostics.push_back(line); });
    SDL_setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        std::unique_ptr<engine::AudioOutput> audio = engine::sdl::makeMixerAudio();
        audio->playMusic(kMusic, true);
        audio->playEffect(kMusic, false, 1.5f, 0, 1);
        audio->pauseMusic();
        audio->resumeMusic();
    }
    engine::setDiagnosticSink(nullptr);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(diagnostics.size(), 1u);
    EXPECT_NE(diagnostics[0].find("no audio"), std::string::npos) << diagnostics[0];
}

}  // namespace
