// The host's native callbacks. The host may call them on any thread; everything they do belongs to
// the frame thread (scene graph, audio, store, totalHint, and the log order), so each hands its
// whole work over with runOnFrameThread and returns.
#include "app/host_callbacks.h"

#include <cmath>

#include "app/effects.h"
#include "app/game_state.h"
#include "app/video_reward.h"
#include "engine/action.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/store.h"

namespace veldmoor::host {

namespace {

constexpr float kScaleSeconds = 0.5f;
// The ratios scaleUpView takes. An ad banner may squeeze the game down to a tenth of its height, or
// a host may stretch it; beyond these the game is unusable (taps land nowhere near what is drawn)
// and zero, negative or non-finite ratios would break every tap and the stored "adScaleRatio".
constexpr float kSmallestRatio = 0.1f;
constexpr float kLargestRatio = 10.0f;

bool acceptableRatio(float ratio) { return std::isfinite(ratio) && ratio >= kSmallestRatio && ratio <= kLargestRatio; }

// The running scene, its earlier scaling stopped so that this call wins, scaled to (sx, sy).
void scaleRunningScene(float sx, float sy) {
    engine::Scene* scene = engine::Director::current().runningScene();
    if (scene == nullptr) return;
    scene->stopAllActions();
    scene->runAction(engine::act::scaleTo(kScaleSeconds, sx, sy));
}

}  // namespace

void successVideo() {
    engine::runOnFrameThread([] {
        engine::log("successVideo");
        video_reward::deliver();
    });
}

void onOver() {
    engine::runOnFrameThread([] {
        engine::log("Hello World!\n");
        engine::Director::current().audio().playMusic(kBackgroundMusic, true);
    });
}

void scaleUpView(float ratio) {
    if (!acceptableRatio(ratio)) {
        // Refused here, before anything reaches the scene or the store; the line keeps the log's order.
        engine::runOnFrameThread(
            [ratio] { engine::log("scaleUpView ratio refused : %f", static_cast<double>(ratio)); });
        return;
    }
    engine::runOnFrameThread([ratio] {
        scaleRunningScene(1.0f, ratio);
        engine::KeyValueStore& store = engine::Director::current().store();
        store.setFloat(keys::kAdScaleRatio, ratio);
        store.flush();
        engine::log("scaleUpView ratio : %f", static_cast<double>(ratio));
    });
}

void scaleDownView() {
    engine::runOnFrameThread([] { scaleRunningScene(1.0f, 1.0f); });
}

void rewardedVideoWasViewedAdcolony(bool viewed) {
    engine::runOnFrameThread([viewed] {
        addHints(kAdcolonyRewardHints);
        engine::log(viewed ? "VideoAdFinished0" : "VideoAdFinished1");
        engine::log("VideoAdFinished1");
        saveTotalHint();
    });
}

void rewardedVideoWasViewedVungle(bool /*viewed*/) {
    engine::runOnFrameThread([] { engine::log("VideoAdFinished1"); });
}

void rewardVideowasViewedChartboost(bool /*viewed*/) {}
void admobFullscreenAdPreloaded(bool /*preloaded*/) {}
void chartboostFullscreenAdPreloaded(bool /*preloaded*/) {}

}  // namespace veldmoor::host
