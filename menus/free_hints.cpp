// The main menu's free-hints button: built only when the host can serve rewarded videos, three uses
// a day counted in the store, and the reward notice once the host reports a watched video.
#include "menus/free_hints.h"

#include "app/effects.h"
#include "app/game_state.h"
#include "app/pay_by_java_sdk.h"
#include "app/video_reward.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "menus/main_screen.h"

namespace veldmoor {

namespace {
constexpr int kButtonPicture = 10;
constexpr const char* kNoticePicture = "gettips.png";
constexpr float kNoticeSeconds = 3.0f;
constexpr engine::Vec2 kButtonLandscape{924, 384};
constexpr engine::Vec2 kButtonPortrait{668, 512};
}  // namespace

namespace free_hints {

int todaysCount(int* todayOut) {
    engine::Director& director = engine::Director::current();
    const int today = director.calendar().dayOfYear();
    engine::KeyValueStore& store = director.store();
    const int lastFree = store.getInt(keys::kLastFree, 0);
    const int freeCount = store.getInt(keys::kFreeCount, 0);
    engine::log("-----------lastFree---------%d-----freeCount---------%d", lastFree, freeCount);
    if (todayOut) *todayOut = today;
    // The stored day has no year: the same day number a year later counts as the same day.
    return today != lastFree ? kDailyUses : freeCount;
}

}  // namespace free_hints

void MainScreen::buildFreeHintsButton() {
    if (!PayByJavaSDK::GetAdFlag(free_hints::kAdPlacement)) return;
    const int count = free_hints::todaysCount();
    engine::Director::current().store().setInt(keys::kFreeCount, count);
    engine::Sprite* button = addPicture(kFreeHintsSlot, kButtonPicture);
    if (button == nullptr) return;
    button->setPosition(landscape() ? kButtonLandscape : kButtonPortrait);
    button->setVisible(count > 0);
}

void MainScreen::onFreeHintsTapped() {
    // Waiting for the host's report: not even the click.
    if (freeHintReady != 1) return;
    freeHintReady = 0;
    int today = 0;
    int count = free_hints::todaysCount(&today);
    TapSound();
    engine::KeyValueStore& store = engine::Director::current().store();
    if (count > 0) {
        --count;
        store.setInt(keys::kFreeCount, count);
        store.setInt(keys::kLastFree, today);
        if (count <= 0) pictures[kFreeHintsSlot]->setVisible(false);
        PayByJavaSDK::addShow_AD(free_hints::kAdPlacement);
    }
    store.flush();
}

void MainScreen::faDaoJu() {
    // A second report while a notice shows replaces it, so no notice is left behind unowned.
    removeNotice();
    if (auto notice = engine::Sprite::create(kNoticePicture)) {
        tipsPicture = add(std::move(notice), 0);
        tipsPicture->setPosition(centre());
    }
    const int notice = ++noticeCount_;
    runAction(engine::act::seq(engine::act::delay(kNoticeSeconds), engine::act::call([this, notice] {
        if (notice == noticeCount_) closeTips();
    })));
    video_reward::grant();
}

void MainScreen::closeTips() {
    freeHintReady = 1;
    if (tipsPicture) tipsPicture->setVisible(false);
    removeNotice();
}

void MainScreen::removeNotice() {
    if (tipsPicture == nullptr) return;
    tipsPicture->stopAllActions();
    tipsPicture->removeFromParent();
    tipsPicture = nullptr;
}

}  // namespace veldmoor
