/*
 * Drives what the play area's two popups do once their pictures are up: it dims the next button,
 * tests taps on buttons, plays the press effect and logs each touch end. A successful choose()
 * sets `leaving`, and from then on followsTouch() refuses the end of a touch, so onTouchEnded()
 * logs the position recorded before it.
 */
#include "menus/playarea_popup.h"

#include "app/game_state.h"
#include "engine/action.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/sprite.h"

namespace veldmoor {

namespace {
constexpr int kDimmedOpacity = 150;
constexpr int kFullOpacity = 255;
constexpr float kPressSeconds = 0.2f;  // each way
constexpr float kPressShrink = 0.2f;
}  // namespace

bool PlayareaPopup::followsTouch(TouchPhase phase) const {
    // A popup that has already vanished (scale 0) has no space to convert into: once a button has
    // been chosen, a touch's end keeps the position recorded last.
    const bool ending = phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
    return !(leaving && ending);
}

void PlayareaPopup::onTouchEnded(const engine::Touch& /*touch*/) {
    const engine::Vec2 at = touchPoint();
    engine::log("pos[%d]=Vec2(%0.2f,%0.2f);", logIndex, at.x, at.y);
    ++logIndex;
}

void PlayareaPopup::writeState(engine::JsonWriter& out) const { out.field("logIndex", logIndex); }

engine::Sprite* PlayareaPopup::addPicture(const char* file, engine::Vec2 position) {
    engine::Sprite* sprite = add(engine::Sprite::create(file));
    sprite->setScale(1.0f);
    sprite->setPosition(position);
    return sprite;
}

void PlayareaPopup::dimNextOnLastLevel() {
    if (whichLevel == kLevelsPerBunch - 1) nextButton->setOpacity(kDimmedOpacity);
}

// The opacity is the only record that the button is disabled: any value but 255 blocks taps, so
// fading the button for looks would disable it too.
bool PlayareaPopup::nextTakesTaps() const { return nextButton->opacity() == kFullOpacity; }

bool PlayareaPopup::choose(engine::Node* button) {
    if (!hits(button)) return false;
    // The scale is read first so that the effect ends where it began: a button at 1.0 shrinks to
    // 0.8 in 0.2 s and is back at 1.0 after 0.4 s.
    const float sx = button->scaleX();
    const float sy = button->scaleY();
    button->runAction(engine::act::seq(engine::act::scaleTo(kPressSeconds, sx - kPressShrink, sy - kPressShrink),
                                       engine::act::scaleTo(kPressSeconds, sx, sy)));
    leaving = true;
    onLeave();
    return true;
}

}  // namespace veldmoor
