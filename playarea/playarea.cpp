#include "playarea/playarea.h"

#include <cstdio>
#include <string>

#include "app/effects.h"
#include "app/game_state.h"
#include "app/screen_router.h"
#include "engine/action.h"
#include "engine/json.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/particles.h"
#include "engine/sprite.h"

namespace veldmoor {

namespace {

// The panel shows five objects at a time: objects 1 to 5, and after the fifth find objects 6 to 10.
constexpr int kPanelSize = 5;
// Panel slot k holds objects k and k + 5.
constexpr engine::Vec2 kPanelSlots[kPanelSize] = {
    {315.32f, 55.54f}, {417.16f, 55.54f}, {518.99f, 49.55f}, {615.83f, 51.55f}, {727.65f, 48.55f}};

constexpr int kActiveOpacity = 255;
constexpr int kWaitingOpacity = 254;  // looks the same, but cannot be found before the refill
constexpr int kFoundPanelOpacity = 100;
constexpr float kFlightSeconds = 0.7f;
constexpr float kRefillDelay = 1.0f;
constexpr float kRefillGrowSeconds = 0.4f;
constexpr float kHintCoolDown = 0.5f;
constexpr float kCompletePopupDelay = 1.0f;

std::string formatInt(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

std::string formatClock(int seconds) {
    char text[16];
    std::snprintf(text, sizeof text, "%.2d:%.2d", seconds / 60, seconds % 60);
    return text;
}

}  // namespace

bool Playarea::init() {
    if (!Screen::init()) return false;
    // A level index outside the table would leave the level without objects; build nothing instead.
    if (!levelRow(traits_.bunch, whichLevel)) return false;

    buildHud();
    buildObjects();

    completionParticle = add(engine::ParticleSystem::create("Tool_Completion_Particle.plist"),
                             kCompletionParticleZ);
    completionParticle->setScale(1.0f);
    completionParticle->stopSystem();  // it emits nothing until the first find

    levelLabel = add(engine::Label::createWithFont(formatInt(whichLevel), "arial.ttf", 35, {},
                                                   engine::HAlign::Left, engine::VAlign::Top));
    levelLabel->setPosition(183.54f, 31.58f);
    timerLabel = add(engine::Label::createWithFont("3:00", "arial.ttf", 17, {}, engine::HAlign::Left,
                                                   engine::VAlign::Top));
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

void Playarea::buildHud() {
    background = addPicture(levelBackgroundFile(whichBunch, whichLevel), 1.0f, centre());
    panel = addPicture("Panel_Main.png", 1.0f, {510, 62.53f});
    hintButton = addPicture("hint.png", 0.7f, {943.29f, 53.54f});
    videoButton = addPicture("video.png", 0.7f, hintButton->position());
    videoButton->setVisible(false);  // nothing in the play area shows it or reacts to it

    hintLabel = add(engine::Label::create(formatInt(totalHint)));
    hintLabel->setScale(1.5f);
    hintLabel->setPosition(933.29f, 33.54f);

    pauseButton = addPicture("Playarea_pause.png", 0.7f, {838.46f, 45.56f});
    menuButton = addPicture("Menu_btn.png", 1.0f, {57.75f, 712.46f});
}

void Playarea::buildObjects() {
    for (int k = 1; k <= kObjectsPerLevel; ++k) {
        Panel_obj[k] = addPicture(levelObjectFile(whichBunch, whichLevel, k), 1.0f, kPanelSlots[(k - 1) % kPanelSize]);
        Panel_obj[k]->setTag(k);
    }

    writeLevelLogLines();
    const LevelRow& row = *levelRow(traits_.bunch, whichLevel);
    for (int k = 1; k <= kObjectsPerLevel; ++k) {
        Find_obj[k] = addPicture(levelObjectFile(whichBunch, whichLevel, k), 1.0f, row[k - 1]);
        Find_obj[k]->setTag(k);
        if (k > kPanelSize) {
            Panel_obj[k]->setScale(0.0f);
            Find_obj[k]->setOpacity(kWaitingOpacity);
        }
    }
}

void Playarea::update(float dt) {
    Screen::update(dt);
    hintLabel->setText(formatInt(totalHint));
}

bool Playarea::findable(int k) const {
    return !timedOut_ && !collected_[k] && Find_obj[k] && Find_obj[k]->opacity() == kActiveOpacity;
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

void Playarea::collect(int k) {
    collected_[k] = true;
    engine::Sprite* found = Find_obj[k];
    found->runAction(engine::act::seq(engine::act::moveTo(kFlightSeconds, Panel_obj[k]->position()),
                                      engine::act::scaleTo(0.0f, 0.0f)));
    Panel_obj[k]->runAction(engine::act::seq(engine::act::delay(kFlightSeconds),
                                             engine::act::fadeTo(0.0f, kFoundPanelOpacity)));
    ++foundCount;
    // The flight has not begun yet: the burst marks the place where the object was found.
    completionParticle->setPosition(found->position());
    completionParticle->resetSystem();
    playSound("sound 143.mp3");
    if (foundCount == kPanelSize) refillPanel();
    if (foundCount == kObjectsPerLevel) endLevelCompleted();
}

void Playarea::refillPanel() {
    using namespace engine::act;
    for (int j = 1; j <= kPanelSize; ++j) Panel_obj[j]->runAction(seq(delay(kRefillDelay), scaleTo(0.0f, 0.0f)));
    for (int j = kPanelSize + 1; j <= kObjectsPerLevel; ++j)
        Find_obj[j]->runAction(seq(delay(kRefillDelay), fadeTo(0.0f, kActiveOpacity)));
    for (int j = kPanelSize + 1; j <= kObjectsPerLevel; ++j)
        Panel_obj[j]->runAction(seq(delay(kRefillDelay), scaleTo(kRefillGrowSeconds, traits_.refillScale)));
}

void Playarea::endLevelCompleted() {
    unscheduleAll();
    removeAllListeners();
    scheduleOnce([this](float) { call_complete_popup(); }, kCompletePopupDelay);
}

void Playarea::useHintIfTapped() {
    if (timedOut_ || !hits(hintButton) || hintButton->runningActionCount() > 0 || totalHint <= 0) return;
    --totalHint;
    hintButton->runAction(engine::act::delay(kHintCoolDown));
    placeHintSparkle();
    saveTotalHint();
}

void Playarea::placeHintSparkle() {
    for (int k = 1; k <= kObjectsPerLevel; ++k) {
        if (!Find_obj[k] || Find_obj[k]->scaleX() <= 0.0f) continue;
        engine::ParticleSystem* sparkle = add(engine::ParticleSystem::create("Hintpart.plist"), kHintSparkleZ);
        sparkle->setPosition(Find_obj[k]->position());
        return;
    }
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

void Playarea::openPausePopup() {
    auto popup = router().createPopup(PopupId::Pause);
    if (popup) addChild(std::move(popup), kPauseZ, kPauseTag);
}

void Playarea::ticktock(float /*elapsed*/) {
    if (childByTag(kPauseTag)) return;  // the countdown holds while the pause popup is open
    if (remainingSeconds <= 0) return;
    --remainingSeconds;
    timerLabel->setText(formatClock(remainingSeconds));
    if (remainingSeconds == 0) {
        timedOut_ = true;
        showResultPopup(false);
        unscheduleAll();  // the listeners stay: the menu and pause buttons and the back key still work
    }
}

void Playarea::call_complete_popup() { showResultPopup(true); }

void Playarea::showResultPopup(bool completed) {
    auto popup = router().createPopup(PopupId::LevelResult, {completed, remainingSeconds});
    if (!popup) return;
    addChild(std::move(popup), kResultZ);
}

void Playarea::writeState(engine::JsonWriter& out) const {
    out.field("foundCount", foundCount);
    out.field("remainingSeconds", remainingSeconds);
    out.field("logIndex", logIndex);
    out.field("timedOut", timedOut_);
}

}  // namespace veldmoor
