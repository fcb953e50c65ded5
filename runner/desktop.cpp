// The desktop run. The emulated host behaves as the phone's host would, within reason: it ends its
// intro video at start-up (so the music starts), plays a few seconds of stand-in for a rewarded video
// and then reports it watched, and ends the program when the game asks to exit. Its callbacks
// arrive from a thread of their own, as a real host's do. Its video player reports the end of every
// video, the rewarded one too, so the music starts again after it, as on the phone.
#include "runner/desktop.h"

#include <algorithm>
#include <memory>
#include <thread>
#include <vector>

#include "app/game_config.h"
#include "app/game_state.h"
#include "app/host_callbacks.h"
#include "engine/backends/sdl.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/store.h"
#include "runner/exit_codes.h"
#include "runner/game_setup.h"
#include "runner/program_text.h"

namespace veldmoor::runner {
namespace {

constexpr int kRewardedVideoPlacement = 10;
constexpr float kStandInVideoSeconds = 3.0f;
constexpr const char* kWindowIcon = "icon_128.png";  // drawn by the asset generator
// The player's settings: their keys and their lines in window.settings.
constexpr int kRelaxedKey = 2;    // F2
constexpr int kLargeTextKey = 4;  // F4
constexpr const char* kRelaxedSwitch = "relaxed";
constexpr const char* kLargeTextSwitch = "large-text";

// The host's side of the desktop: reacts to calls on the frame thread, calls back from its threads.
class DesktopHost {
public:
    explicit DesktopHost(engine::sdl::Window& window) : window_(window) {}
    ~DesktopHost() { joinCallbacks(); }
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    void onCall(const std::string& name, int arg) {
        if (name == "OnShowAd" && arg == kRewardedVideoPlacement && videoElapsed_ < 0) videoElapsed_ = 0;
        if (name == "OnExitGame") window_.close();
    }

    // The stand-in video runs on real time, and only while the window is in front: nobody watches
    // it in the background. The game gets no input meanwhile.
    void onFrame(float dt) {
        if (videoElapsed_ < 0) return;
        if (!window_.inBackground()) videoElapsed_ += dt;
        window_.showOverlay("Rewarded video", std::min(1.0f, videoElapsed_ / kStandInVideoSeconds));
        if (videoElapsed_ < kStandInVideoSeconds) return;
        videoElapsed_ = -1;
        window_.hideOverlay();
        callBack([] {
            host::onOver();
            host::successVideo();
        });
    }

    // The host's intro video has ended.
    void introEnded() {
        callBack([] { host::onOver(); });
    }

    void joinCallbacks() {
        for (std::thread& t : threads_) t.join();
        threads_.clear();
    }

private:
    template <class F>
    void callBack(F&& f) {
        threads_.emplace_back(std::forward<F>(f));
    }
    engine::sdl::Window& window_;
    float videoElapsed_ = -1;  // < 0: no video playing
    std::vector<std::thread> threads_;
};

// Everything a desktop run's frames use, in one place that outlives any one call into it, so that
// frames can be driven by a loop here or by a host that calls step() from its own frame loop.
class DesktopGame {
public:
    // Null (after a diagnostic line, with the exit code in *failure) when the window or the game
    // cannot start.
    static std::unique_ptr<DesktopGame> start(const Options& options, int* failure) {
        auto game = std::unique_ptr<DesktopGame>(new DesktopGame);
        // Earlier builds kept the window's settings in the data folder: moved from there once.
        const std::string state = stateFolder(options), data = dataFolder(options);
        std::string readFrom;
        if (!state.empty()) {
            game->settingsPath_ = state + "/" + engine::sdl::kWindowSettingsFile;
            readFrom = engine::sdl::moveWindowSettings(
                data.empty() ? "" : data + "/" + engine::sdl::kWindowSettingsFile, game->settingsPath_);
        }

        engine::sdl::WindowOptions windowOptions;
        windowOptions.title = kGameTitle;
        windowOptions.iconFile = options.assets + "/" + kWindowIcon;
        windowOptions.windowClass = kAppId;  // the desktop entry's StartupWMClass
        engine::sdl::WindowSettings& settings = windowOptions.settings;
        settings.fit = engine::sdl::defaultFit(kFitPolicy);  // unless the remembered settings or --fit say otherwise
        bool sizeFound = false;
        if (!readFrom.empty())
            settings = engine::sdl::loadWindowSettings(readFrom, settings, &sizeFound, &game->switches_);
        windowOptions.sizeChosen = sizeFound || options.windowGiven;
        windowOptions.displayLostStatus = kExitDisplayLost;
        if (options.windowGiven) {
            settings.width = options.windowWidth;
            settings.height = options.windowHeight;
        }
        if (!options.fit.empty()) engine::sdl::parseFit(options.fit.c_str(), settings.fit);
        game->remembered_ = rememberedPlayerSettings(game->switches_);
        game->player_ = playerSettingsFor(options, game->remembered_);
        windowOptions.title = windowTitle(game->player_);
        std::string why;
        game->window_ = engine::sdl::Window::open(windowOptions, &why);
        if (!game->window_) {
            engine::diagnostic("%s; use --headless --script FILE to play without one", why.c_str());
            *failure = kExitCannotStart;
            return nullptr;
        }
        engine::sdl::Window& window = *game->window_;
        game->director_ = makeDirector(options, window.makePlatform(), &game->emulated_);
        *failure = kExitCannotStart;
        if (!game->director_) return nullptr;
        engine::Director& director = *game->director_;
        game->host_ = std::make_unique<DesktopHost>(window);
        DesktopHost& host = *game->host_;
        // Every placement the game asks for shows in the host trace.
        director.trace().enable(engine::TraceCategory::Host);
        if (game->emulated_)
            game->emulated_->onCall = [&host](const std::string& name, int arg) { host.onCall(name, arg); };
        window.onFrame = [&host](float dt) { host.onFrame(dt); };
        window.setOverlayFont(director.assetPath(engine::Label::kDefaultFont));

        window.setFunctionKeyHandler([raw = game.get()](int number) { raw->playerKey(number); });
        startGame(game->player_);
        director.setStatsDisplay(options.stats);  // after the start-up, which turns it off
        host.introEnded();
        if (!window.start(director)) return nullptr;
        return game;
    }

    ~DesktopGame() {
        if (window_) window_->onFrame = nullptr;
        if (host_) host_->joinCallbacks();  // callbacks still in flight post to the director: they finish first
        if (emulated_) emulated_->onCall = nullptr;
    }

    // One frame; false once the game is over.
    bool step() { return window_->step(); }
    void waitForNextFrame() { window_->waitForNextFrame(); }

    // Ends the frames and remembers the window for the next run. Callbacks still in flight post to
    // the director: they finish, and their work runs (only the posted tasks, the animation being
    // stopped), so a reward that arrived at the end is not lost.
    void finish() {
        window_->stop();
        window_->onFrame = nullptr;
        host_->joinCallbacks();
        if (emulated_) emulated_->onCall = nullptr;
        director_->stopAnimation();
        director_->stepFrame(0);
        director_->store().flush();
        std::string why;
        // Switches of a later version that this one does not know are written back as they were read.
        // A switch never turned on is left out: the file stays as the window alone writes it.
        const auto keep = [this](const char* name, bool on) {
            if (on || switches_.count(name)) switches_[name] = on;
        };
        keep(kRelaxedSwitch, remembered_.relaxed);
        keep(kLargeTextSwitch, remembered_.largerHudText);
        if (!settingsPath_.empty() &&
            !engine::sdl::saveWindowSettings(settingsPath_, window_->settings(), &why, switches_))
            engine::diagnostic("cannot save the window settings %s: %s", settingsPath_.c_str(), why.c_str());
    }

    // F2 switches relaxed play (from the next level on), F4 the larger HUD text (from the next
    // screen); the choice is remembered. A setting the command line turned on for the run is
    // switched like any other.
    void playerKey(int number) {
        if (number == kRelaxedKey) {
            player_.relaxed = !player_.relaxed;
            remembered_.relaxed = player_.relaxed;
        } else if (number == kLargeTextKey) {
            player_.largerHudText = !player_.largerHudText;
            remembered_.largerHudText = player_.largerHudText;
        } else {
            return;
        }
        playerSettings = player_;
        window_->setTitle(windowTitle(player_));
        engine::log("player settings: relaxed %s, larger HUD text %s", player_.relaxed ? "on" : "off",
                    player_.largerHudText ? "on" : "off");
    }

private:
    DesktopGame() = default;
    static PlayerSettings rememberedPlayerSettings(const engine::sdl::SettingSwitches& switches) {
        const auto on = [&switches](const char* name) {
            const auto found = switches.find(name);
            return found != switches.end() && found->second;
        };
        PlayerSettings remembered;
        remembered.relaxed = on(kRelaxedSwitch);
        remembered.largerHudText = on(kLargeTextSwitch);
        return remembered;
    }
    // The title says when relaxed play is on: the only place it shows before a level opens.
    static std::string windowTitle(const PlayerSettings& player) {
        return player.relaxed ? std::string(kGameTitle) + " (relaxed: no clock)" : kGameTitle;
    }
    std::string settingsPath_;
    engine::sdl::SettingSwitches switches_;  // as window.settings had them
    PlayerSettings remembered_;              // what window.settings keeps
    PlayerSettings player_;                  // what this run plays with
    // Declared in the order they are made; they go in reverse: the host's threads, the director,
    // then the window it draws into.
    std::unique_ptr<engine::sdl::Window> window_;
    EmulatedHost* emulated_ = nullptr;  // owned by the director
    std::unique_ptr<engine::Director> director_;
    std::unique_ptr<DesktopHost> host_;
};

}  // namespace

void showDesktopStartFailure(const std::string& text) { engine::sdl::showStartFailure(kGameTitle, text); }

int runDesktop(const Options& options) {
    int failure = kExitOk;
    std::unique_ptr<DesktopGame> game = DesktopGame::start(options, &failure);
    if (!game) return failure;
    // Runs until the window closes: the game asks to exit, the window is closed, or SIGTERM or SIGINT
    // arrives (SDL turns both into a quit event).
    while (game->step()) game->waitForNextFrame();
    game->finish();
    return kExitOk;
}

}  // namespace veldmoor::runner
