// Finding objects: the ten objects placed in the scene and their pictures in the panel, a find
// flying into its slot, and the refill of the panel after the fifth find.
#include "playarea/playarea.h"

#include "app/effects.h"
#include "engine/action.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "engine/zoom_view.h"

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

}  // namespace

void Playarea::buildObjects() {
    for (int k = 1; k <= kObjectsPerLevel; ++k) {
        Panel_obj[k] = addPicture(levelObjectFile(whichBunch, whichLevel, k), 1.0f, kPanelSlots[(k - 1) % kPanelSize]);
        Panel_obj[k]->setTag(k);
    }

    writeLevelLogLines();
    const LevelRow& row = *levelRow(location_.bunch, whichLevel);
    for (int k = 1; k <= kObjectsPerLevel; ++k) {
        Find_obj[k] = addPicture(levelObjectFile(whichBunch, whichLevel, k), 1.0f, row[k - 1]);
        Find_obj[k]->setTag(k);
        showThroughZoom(Find_obj[k]);
        if (k > kPanelSize) {
            Panel_obj[k]->setScale(0.0f);
            Find_obj[k]->setOpacity(kWaitingOpacity);
        }
    }
}

bool Playarea::findable(int k) const {
    return !timedOut_ && !collected_[k] && Find_obj[k] && Find_obj[k]->opacity() == kActiveOpacity;
}

void Playarea::collect(int k) {
    collected_[k] = true;
    engine::Sprite* found = Find_obj[k];
    // The burst marks the place where the object was found, drawn through the zoom like the object.
    completionParticle->setPosition(found->position());
    // The flight starts where the object is drawn and ends at its slot in the panel, which never zooms.
    if (const engine::ZoomView* zoom = found->zoomView(); zoom && !zoom->isIdentity()) {
        found->setPosition(zoom->toDrawn(found->position()));
        found->setScale(found->scaleX() * zoom->zoom(), found->scaleY() * zoom->zoom());
    }
    found->setZoomView(nullptr);
    found->runAction(engine::act::seq(engine::act::moveTo(kFlightSeconds, Panel_obj[k]->position()),
                                      engine::act::scaleTo(0.0f, 0.0f)));
    Panel_obj[k]->runAction(
        engine::act::seq(engine::act::delay(kFlightSeconds), engine::act::fadeTo(0.0f, kFoundPanelOpacity)));
    ++foundCount;
    completionParticle->resetSystem();
    playSound(kFoundSound);
    if (foundCount == kPanelSize) refillPanel();
    if (foundCount == kObjectsPerLevel) endLevelCompleted();
}

void Playarea::refillPanel() {
    using namespace engine::act;
    for (int j = 1; j <= kPanelSize; ++j) Panel_obj[j]->runAction(seq(delay(kRefillDelay), scaleTo(0.0f, 0.0f)));
    for (int j = kPanelSize + 1; j <= kObjectsPerLevel; ++j)
        Find_obj[j]->runAction(seq(delay(kRefillDelay), fadeTo(0.0f, kActiveOpacity)));
    for (int j = kPanelSize + 1; j <= kObjectsPerLevel; ++j)
        Panel_obj[j]->runAction(seq(delay(kRefillDelay), scaleTo(kRefillGrowSeconds, location_.refillScale)));
}

}  // namespace veldmoor
