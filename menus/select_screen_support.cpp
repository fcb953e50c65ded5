#include "menus/select_screen_support.h"

#include "app/effects.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/particles.h"
#include "engine/sprite.h"

namespace veldmoor {

namespace select {

namespace {
constexpr int kBurstZOrder = 50;
}  // namespace

engine::Sprite* addPicture(engine::Node& layer, const std::string& file, engine::Vec2 at, int z) {
    auto sprite = engine::Sprite::create(file);
    if (!sprite) return nullptr;
    sprite->setPosition(at);
    return layer.add(std::move(sprite), z);
}

void addBackgroundParticles(engine::Node& layer, engine::Vec2 at) {
    auto particles = engine::ParticleSystem::create(kBackgroundParticles);
    if (!particles) return;
    particles->setPosition(at);
    particles->setPositionType(engine::PositionType::Free);
    layer.add(std::move(particles), 0);
}

void runMove(engine::Node* node, std::unique_ptr<engine::Action> move) {
    if (!node) return;
    node->stopAllActions();
    node->runAction(std::move(move));
}

void celebrateChoice(engine::Node& layer, engine::Vec2 at, std::function<void()> then) {
    playSound(kChoiceSound);
    if (auto burst = engine::ParticleSystem::create(kCompletionParticles)) {
        burst->setPosition(at);
        layer.add(std::move(burst), kBurstZOrder);
    }
    layer.removeAllListeners();
    // An action of the layer: it goes with the layer, so a layer replaced meanwhile never calls `then`.
    layer.runAction(engine::act::seq(engine::act::delay(kChoiceDelaySeconds), engine::act::call(std::move(then))));
}

void logTouchEnd(engine::Vec2 touchPoint) { engine::log("%f, %f", touchPoint.x, touchPoint.y); }

}  // namespace select

void SelectScreen::onTouchEnded(const engine::Touch& touch) {
    convertTouch(touch);
    select::logTouchEnd(touchPoint);
}

void SelectScreen::writeState(engine::JsonWriter& out) const { out.field("page", page); }

void SelectScreen::addBackdrop() {
    background = select::addPicture(*this, "Level_bg.png", centre(), 0);
    select::addBackgroundParticles(*this, centre());
}

engine::Sprite* SelectScreen::addControl(const std::string& file, engine::Vec2 at) {
    return select::addPicture(*this, file, at, kControlZOrder);
}

void SelectScreen::startLock() {
    if (background) background->runAction(engine::act::delay(select::kLockSeconds));
}

bool SelectScreen::hitsWhileIdle(const engine::Sprite* control) const {
    return background && background->runningActionCount() == 0 && hits(control);
}

float SelectScreen::offScreenRightX() const { return landscape() ? 1536.0f : 1152.0f; }

}  // namespace veldmoor
