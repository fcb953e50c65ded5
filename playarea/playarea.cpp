// The play area's creation, in its order, and where a touch and the back key go.
#include "playarea/playarea.h"

#include <string>

#include "app/game_files.h"
#include "app/game_state.h"
#include "app/screen_router.h"
#include "engine/json.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "playarea/playarea_hud.h"

namespace veldmoor {

bool Playarea::init() {
    if (!Screen::init()) return false;
    // A level index outside the table would leave the level without objects; build nothing instead.
    if (!levelRow(traits_.bunch, whichLevel)) return false;

    buildHud();
    buildObjects();

    completionParticle = add(engine::ParticleSystem::create(kCompletionParticles), kCompletionParticleZ);
    completionParticle->setScale(1.0f);
    completionParticle->stopSystem();  // it emits nothing until the first find

    levelLabel = add(engine::Label::createWithFont(formatInt(whichLevel), kHudFont, 35, {}, engine::HAlign::Left,
                                                   engine::VAlign::Top));
    levelLabel->setPosition(183.54f, 31.58f);
    timerLabel = add(
        engine::Label::createWithFont("3:00", kHudFont, 17, {}, engine::HAlign::Left, engine::VAlign::Top));
    timerLabel->setPosition(69.73f, 32.58f);

    if (isIphone5) {
        squeezeForWideScreen();
        if (landscape()) {
            background->setScaleX(1.25f);
            menuButton->setPositionX(menuButton->position().x - traits_.squeezedMenuShift);
        }
    }

    schedule([this](float elapsed) { ticktock(elapsed); }, 1.0f);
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
    hideTutorial();
    convertTouch(touch);
    if (hits(pauseButton)) {
        openPausePopup();
        return true;
    }
    if (hits(menuButton)) {
        removeAllListeners();
        // The scene changes at the next frame; the objects and the hint button are still tested.
        router().goTo(ScreenId::LocationSelect);
    }
    // Every object is tested: one tap may collect several overlapping ones.
    for (int k = 1; k <= kObjectsPerLevel; ++k)
        if (findable(k) && hits(Find_obj[k])) collect(k);
    useHintIfTapped();
    return true;
}

void Playarea::onTouchEnded(const engine::Touch& touch) {
    convertTouch(touch);
    engine::log("Find_obj[%d]->setPosition(Vec2(%0.2f,%0.2f));", logIndex, touchPoint.x, touchPoint.y);
    ++logIndex;
}

void Playarea::onKeyReleased(int code) {
    if (code != engine::kKeyBack) return;
    router().goTo(ScreenId::LevelSelect);
}

void Playarea::writeState(engine::JsonWriter& out) const {
    out.field("foundCount", foundCount);
    out.field("remainingSeconds", remainingSeconds);
    out.field("logIndex", logIndex);
    out.field("timedOut", timedOut_);
}

}  // namespace veldmoor
