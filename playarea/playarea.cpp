// The play area's creation, in its order, and where a touch and the back key go.
#include "playarea/playarea.h"

#include <string>

#include "app/effects.h"
#include "app/game_files.h"
#include "app/game_state.h"
#include "app/screen_router.h"
#include "engine/json.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "engine/zoom_view.h"
#include "playarea/playarea_hud.h"

namespace veldmoor {

std::unique_ptr<engine::Scene> Playarea::createScene(const Location& location) {
    auto layer = createScreen<Playarea>(location);
    if (!layer) return nullptr;
    auto scene = engine::Scene::create();
    if (scene) scene->addChild(std::move(layer), 0);
    return scene;
}

// zoom_ is declared before zoomGesture_, so it exists when the gesture takes its share of it; both
// then work on the same view. location_ is a reference, so the row must outlive the screen, as the
// rows of the static table do.
Playarea::Playarea(const Location& location)
    : location_(location), zoom_(std::make_shared<engine::ZoomView>()), zoomGesture_(zoom_) {}

bool Playarea::init() {
    if (!Screen::init()) return false;
    // A level index outside the table would leave the level without objects; build nothing instead.
    if (!levelRow(location_.bunch, whichLevel)) return false;

    buildHud();
    buildObjects();

    completionParticle = add(createParticles(kCompletionParticles), kCompletionParticleZ);
    completionParticle->setScale(1.0f);
    completionParticle->stopSystem();  // it emits nothing until the first find
    showThroughZoom(completionParticle);

    levelLabel = add(engine::Label::createWithFont(formatInt(whichLevel), kHudFont, 35, {}, engine::HAlign::Left,
                                                   engine::VAlign::Top));
    levelLabel->setPosition(183.54f, 31.58f);
    clockOff_ = playerSettings.relaxed;
    timerLabel = add(engine::Label::createWithFont(clockOff_ ? kClockOffText : "3:00", kHudFont,
                                                   timerFontSize(playerSettings.largerHudText), {},
                                                   engine::HAlign::Left, engine::VAlign::Top));
    timerLabel->setPosition(69.73f, 32.58f);
    if (playerSettings.largerHudText) {
        // Grown to the right from where the designed text begins, clear of the clock's icon.
        timerLabel->setAnchor({0.0f, timerLabel->anchor().y});
        timerLabel->setPositionX(kLargerTimerLeft);
    }

    if (isIphone5) {
        squeezeForWideScreen();
        if (landscape()) {
            background->setScaleX(1.25f);
            menuButton->setPositionX(menuButton->position().x - location_.squeezedMenuShift);
        }
    }

    if (!clockOff_) schedule([this](float elapsed) { ticktock(elapsed); }, 1.0f);
    runLevelStartExtras();
    logIndex = 1;
    remainingSeconds = kStartSeconds;
    scheduleUpdate();
    scheduleTouchRegister(2.0f);
    return true;
}

engine::Sprite* Playarea::addPicture(const std::string& file, float scale, engine::Vec2 position) {
    engine::Sprite* sprite = add(engine::Sprite::create(file));
    sprite->setScale(scale);
    sprite->setPosition(position);
    return sprite;
}

bool Playarea::onTouchBegan(const engine::Touch& touch) {
    // The pinch gesture sees every touch first. Only the verdict Now lets the level act at once; a
    // touch held back is settled in onTouchEnded().
    if (zoomGesture_.began(touch, touchPoint()) != engine::PinchZoom::Verdict::Now) return true;
    return touchBegan(touchPoint());
}

// Serves both a touch handled at once and one replayed at its end, which is why the point is
// passed in and not read from touchPoint().
bool Playarea::touchBegan(engine::Vec2 at) {
    hideTutorial();
    // Pausing returns at once, so the tap that opens the popup cannot also collect an object or
    // spend a hint beneath the button.
    if (hits(pauseButton, at)) {
        openPausePopup();
        return true;
    }
    if (hits(menuButton, at)) {
        // With the listeners gone, no later touch can act on the level while the scene change is
        // pending.
        removeAllListeners();
        // The scene changes at the next frame; the objects and the hint button are still tested.
        router().goTo(ScreenId::LocationSelect);
    }
    // Every object is tested where it is drawn: one tap may collect several overlapping ones.
    for (int k = 1; k <= kObjectsPerLevel; ++k)
        if (findable(k) && hits(Find_obj[k], at)) collect(k);
    useHintIfTapped(at);
    return true;
}

void Playarea::onTouchMoved(const engine::Touch& touch) { zoomGesture_.moved(touch, touchPoint()); }

void Playarea::onTouchEnded(const engine::Touch& touch) {
    switch (zoomGesture_.ended(touch, touchPoint())) {
        case engine::PinchZoom::Verdict::Gesture:
        case engine::PinchZoom::Verdict::Held: return;
        // A touch held back as a possible pinch turned out to be a tap: its beginning is replayed
        // where the finger went down, not where it was lifted, and the normal end follows. For
        // Gesture and Held the level sees neither, so zooming finds no objects.
        case engine::PinchZoom::Verdict::Tap: touchBegan(zoomGesture_.heldStart()); break;
        case engine::PinchZoom::Verdict::Now: break;
    }
    touchEnded();
}

void Playarea::onTouchCancelled(const engine::Touch& touch) {
    // On Now the cancelled touch is closed like an ended one. On any other verdict nothing reaches
    // the level, so being cancelled does not replay a held beginning.
    if (zoomGesture_.cancelled(touch) == engine::PinchZoom::Verdict::Now) onTouchEnded(touch);
}

void Playarea::touchEnded() {
    // The designer's line places an object in the picture, so the point is the picture's own.
    const engine::Vec2 at = zoom_->toContent(touchPoint());
    engine::log("Find_obj[%d]->setPosition(Vec2(%0.2f,%0.2f));", logIndex, at.x, at.y);
    ++logIndex;
}

void Playarea::onKeyReleased(int code) {
    // Keys other than back belong to the zoom and are ignored while a popup is open. Back is not
    // held up by a popup: it leads to the level select from there too.
    if (code != engine::kKeyBack) {
        if (!popupOpen()) zoomGesture_.key(code);
        return;
    }
    router().goTo(ScreenId::LevelSelect);
}

void Playarea::onWheel(engine::Vec2 at, float steps) {
    if (!popupOpen()) zoomGesture_.wheel(at, steps);
}

void Playarea::onPan(engine::Vec2 from, engine::Vec2 to) {
    if (!popupOpen()) zoomGesture_.pan(from, to);
}

void Playarea::showThroughZoom(engine::Node* node) {
    // All nodes given here share one view, so a single change of zoom keeps the picture and what
    // is drawn on it together.
    if (node) node->setZoomView(zoom_);
}

void Playarea::resetZoom() { zoomGesture_.reset(); }

// The two popups are detected differently: the result popup by a flag, the pause popup by its tag
// among the children, so the latter stops counting once that child is removed.
bool Playarea::popupOpen() const { return resultShown_ || childByTag(kPauseTag); }

void Playarea::writeState(engine::JsonWriter& out) const {
    out.field("foundCount", foundCount);
    out.field("remainingSeconds", remainingSeconds);
    out.field("logIndex", logIndex);
    out.field("timedOut", timedOut_);
    if (clockOff_) out.field("clockOff", true);  // relaxed play only: the designed dump stays as it was
}

}  // namespace veldmoor
