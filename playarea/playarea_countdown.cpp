// The countdown and the level's end: the clock ticks every second and holds while the pause popup is
// open; the tenth find or the time-out lays the result popup over the play area. In relaxed play no
// countdown is scheduled at all: only the tenth find ends the level.
#include "playarea/playarea.h"

#include "app/screen_router.h"
#include "engine/label.h"
#include "playarea/playarea_hud.h"

namespace veldmoor {

namespace {
constexpr float kCompletePopupDelay = 1.0f;
// The result popup's pictures are asked for this long before the countdown runs out (and at the
// tenth find, a second before it shows): ready when it shows, not held for the whole level.
constexpr int kResultPicturesAheadSeconds = 3;
}  // namespace

void Playarea::openPausePopup() {
    auto popup = router().createPopup(PopupId::Pause);
    if (!popup) return;
    resetZoom();
    addChild(std::move(popup), kPauseZ, kPauseTag);
}

void Playarea::ticktock(float /*elapsed*/) {
    if (childByTag(kPauseTag)) return;  // the countdown holds while the pause popup is open
    if (remainingSeconds <= 0) return;
    --remainingSeconds;
    timerLabel->setText(formatClock(remainingSeconds));
    if (remainingSeconds == kResultPicturesAheadSeconds) router().preparePictures(PopupId::LevelResult);
    if (remainingSeconds == 0) {
        timedOut_ = true;
        showResultPopup(false);
        unscheduleAll();  // the listeners stay: the menu and pause buttons and the back key still work
    }
}

void Playarea::endLevelCompleted() {
    router().preparePictures(PopupId::LevelResult);
    unscheduleAll();
    removeAllListeners();
    scheduleOnce([this](float) { call_complete_popup(); }, kCompletePopupDelay);
}

void Playarea::call_complete_popup() { showResultPopup(true); }

void Playarea::showResultPopup(bool completed) {
    auto popup = router().createPopup(PopupId::LevelResult, {completed, remainingSeconds, clockOff_});
    if (!popup) return;
    resetZoom();
    resultShown_ = true;
    addChild(std::move(popup), kResultZ);
}

}  // namespace veldmoor
