#include "menus/select_screen_support.h"

#include "engine/action.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/particles.h"
#include "engine/sprite.h"

namespace veldmoor::select {

namespace {
constexpr int kBurstZOrder = 50;
}  // namespace

bool isIdle(const engine::Node* lockCarrier) { return lockCarrier && lockCarrier->runningActionCount() == 0; }

void startLock(engine::Node* lockCarrier) {
    if (lockCarrier) lockCarrier->runAction(engine::act::delay(kLockSeconds));
}

bool hits(const engine::Node* node, engine::Vec2 point) { return node && node->boundingBox().contains(point); }

engine::Sprite* addPicture(engine::Node& layer, const std::string& file, engine::Vec2 at, int z) {
    auto sprite = engine::Sprite::create(file);
    if (!sprite) return nullptr;
    sprite->setPosition(at);
    return layer.add(std::move(sprite), z);
}

void addBackgroundParticles(engine::Node& layer, engine::Vec2 at) {
    auto particles = engine::ParticleSystem::create("BackgroundParticle.plist");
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
    engine::Director::current().audio().playEffect("object.mp3", false, 1.0f, 0.0f, 1.0f);
    if (auto burst = engine::ParticleSystem::create("Tool_Completion_Particle.plist")) {
        burst->setPosition(at);
        layer.add(std::move(burst), kBurstZOrder);
    }
    layer.removeAllListeners();
    // An action of the layer: it goes with the layer, so a layer replaced meanwhile never calls `then`.
    layer.runAction(engine::act::seq(engine::act::delay(kChoiceDelaySeconds), engine::act::call(std::move(then))));
}

void logTouchEnd(engine::Vec2 touchPoint) { engine::log("%f, %f", touchPoint.x, touchPoint.y); }

}  // namespace veldmoor::select
