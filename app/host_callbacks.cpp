// The host's native callbacks. The host may call them on any thread; everything they do belongs to
// the frame thread (scene graph, audio, store, totalHint, and the log order), so each hands its
// whole work over with runOnFrameThread and returns.
#include "app/host_callbacks.h"

#include "app/effects.h"
#include "app/game_state.h"
#include "app/video_reward.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/scene.h"

namespace veldmoor::host {

namespace {

constexpr float kScaleSeconds = 0.5f;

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
        totalHint += 1;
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
