// Hints: a tap on the hint button spends one and puts a sparkle on an unfound object.
#include "playarea/playarea.h"

#include "app/effects.h"
#include "app/game_files.h"
#include "app/game_state.h"
#include "engine/action.h"
#include "engine/particles.h"
#include "engine/sprite.h"

namespace veldmoor {

namespace {
constexpr float kHintCoolDown = 0.5f;
}  // namespace

void Playarea::useHintIfTapped(engine::Vec2 at) {
    if (timedOut_ || !hits(hintButton, at) || hintButton->runningActionCount() > 0 || totalHint <= 0) return;
    --totalHint;
    hintButton->runAction(engine::act::delay(kHintCoolDown));
    placeHintSparkle();
    saveTotalHint();
}

void Playarea::placeHintSparkle() {
    for (int k = 1; k <= kObjectsPerLevel; ++k) {
        if (!Find_obj[k] || Find_obj[k]->scaleX() <= 0.0f) continue;
        engine::ParticleSystem* sparkle = add(createParticles(kHintParticles), kHintSparkleZ);
        sparkle->setPosition(Find_obj[k]->position());
        if (Find_obj[k]->zoomView()) showThroughZoom(sparkle);
        return;
    }
}

}  // namespace veldmoor
