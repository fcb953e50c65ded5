// The first location's extras: its level log lines, the ad on its first level and the first-start
// tutorial there, once ever. Every other location does nothing here.
#include "playarea/playarea.h"

#include "app/ad_placements.h"
#include "app/game_state.h"
#include "app/pay_by_java_sdk.h"
#include "engine/action.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "engine/store.h"

namespace veldmoor {

void Playarea::writeLevelLogLines() {
    if (!location_.teaches) return;
    if (whichLevel != 0 && whichLevel != 1) return;
    engine::log("wichBunch %d", whichBunch);
    engine::log("wichLevel%d", whichLevel);
}

void Playarea::runLevelStartExtras() {
    if (!location_.teaches || whichLevel != 0) return;
    PayByJavaSDK::addShow_AD(ad_placement::kFirstLevel);
    runFirstStartTutorial();
}

void Playarea::runFirstStartTutorial() {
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
    placeHintSparkle();
}

void Playarea::hideTutorial() {
    if (tipsPicture && tipsPicture->visible()) tipsPicture->setVisible(false);
}

}  // namespace veldmoor
