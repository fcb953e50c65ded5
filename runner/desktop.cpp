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
#include "app/host_callbacks.h"
#include "engine/backends/sdl.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/log.h"
#include "runner/exit_codes.h"
#include "runner/game_setup.h"

namespace veldmoor::runner {
namespace {

constexpr int kRewardedVideoPlacement = 10;
constexpr float kStandInVideoSeconds = 3.0f;
constexpr const char* kWindowIcon = "icon_128.png";  // drawn by the asset generator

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

}  // namespace

int runDesktop(const Options& options) {
    engine::sdl::WindowOptions windowOptions;
    windowOptions.width = options.windowWidth;
    windowOptions.height = options.windowHeight;
    windowOptions.title = kGameTitle;
    windowOptions.iconFile = options.assets + "/" + kWindowIcon;
    std::string why;
    std::unique_ptr<engine::sdl::Window> window = engine::sdl::Window::open(windowOptions, &why);
    if (!window) {
        engine::diagnostic("%s; use --headless --script FILE to play without one", why.c_str());
        return kExitUsage;
    }
    EmulatedHost* emulated = nullptr;
    std::unique_ptr<engine::Director> director = makeDirector(options, window->makePlatform(), &emulated);
    if (!director) return kExitCannotStart;
    DesktopHost host(*window);
    // Every placement the game asks for shows in the host trace.
    director->trace().enable(engine::TraceCategory::Host);
    if (emulated) emulated->onCall = [&host](const std::string& name, int arg) { host.onCall(name, arg); };
    window->onFrame = [&host](float dt) { host.onFrame(dt); };
    window->setOverlayFont(director->assetPath(engine::Label::kDefaultFont));

    startGame();
    host.introEnded();
    // Runs until the window closes: the game asks to exit, the window is closed, or SIGTERM or SIGINT
    // arrives (SDL turns both into a quit event).
    window->run(*director);
    // Callbacks still in flight post to the director: they finish, and their work runs (only the
    // posted tasks, the animation being stopped), so a reward that arrived at the end is not lost.
    host.joinCallbacks();
    if (emulated) emulated->onCall = nullptr;
    director->stopAnimation();
    director->stepFrame(0);
    director->store().flush();
    return kExitOk;
}

}  // namespace veldmoor::runner
