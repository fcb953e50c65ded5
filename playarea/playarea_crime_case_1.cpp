/*
 * Hooks the first location's extras into the shared play area: log lines on its first two levels,
 * then an ad request and the tutorial on the first. A stored flag decides whether the tutorial
 * runs, and the picture it creates stays reachable through tipsPicture so that hideTutorial can
 * take it away early.
 */
#include "playarea/playarea_crime_case_1.h"

#include "app/game_state.h"
#include "app/pay_by_java_sdk.h"
#include "engine/action.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "engine/store.h"

namespace veldmoor {

namespace {
constexpr PlayareaTraits kTraits{"Playarea_CrimeCase_1", 0, 1.0f, 0.0f};
constexpr int kFirstLevelAdPlacement = 8;
}  // namespace

Playarea_CrimeCase_1::Playarea_CrimeCase_1() : Playarea(kTraits) {}

std::unique_ptr<engine::Scene> Playarea_CrimeCase_1::createScene() { return sceneOf<Playarea_CrimeCase_1>(); }

void Playarea_CrimeCase_1::writeLevelLogLines() {
    if (whichLevel != 0 && whichLevel != 1) return;
    engine::log("wichBunch %d", whichBunch);
    engine::log("wichLevel%d", whichLevel);
}

void Playarea_CrimeCase_1::runLevelStartExtras() {
    if (whichLevel != 0) return;
    PayByJavaSDK::addShow_AD(kFirstLevelAdPlacement);
    runFirstStartTutorial();
}

void Playarea_CrimeCase_1::runFirstStartTutorial() {
    // A store without the key yields 1, so a fresh install counts as a first start.
    if (store().getInt(keys::kFirstStart, 1) != 1) return;
    store().setInt(keys::kFirstStart, 0);
    // Flushed at once, so that the tutorial shows once ever, also when the app is killed right after.
    store().flush();

    tipsPicture = add(engine::Sprite::create("playtips.png"));
    tipsPicture->setPosition(centre());
    using namespace engine::act;
    const engine::Vec2 rest = landscape() ? engine::Vec2{512, 192} : engine::Vec2{384, 256};
    tipsPicture->runAction(
        seq(easeExponentialOut(moveTo(1.0f, rest)), skewBy(0.5f, -10.0f, 0.0f), delay(3.0f), hide()));
    // It arrives leaning, and the skew straightens it.
    tipsPicture->setSkewX(10.0f);
    // Needs the objects already placed, because null entries are skipped; unlike a tap on the hint
    // button, this leaves totalHint alone.
    placeHintSparkle();
}

void Playarea_CrimeCase_1::hideTutorial() {
    if (tipsPicture && tipsPicture->visible()) tipsPicture->setVisible(false);
}

}  // namespace veldmoor
