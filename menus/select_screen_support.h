#pragma once
// Pieces the location select and the level select share: the navigation lock their background
// carries, hit tests, the background particles and what happens once the player has chosen.
#include <functional>
#include <memory>
#include <string>
#include "engine/math.h"

namespace engine {
class Action;
class Node;
class Sprite;
}  // namespace engine

namespace veldmoor::select {

inline constexpr float kLockSeconds = 1.0f;
inline constexpr float kChoiceDelaySeconds = 0.5f;

// The lock is a wait action on its carrier; the carrier is idle while it runs no action at all.
bool isIdle(const engine::Node* lockCarrier);
void startLock(engine::Node* lockCarrier);

// True when the node exists and its bounding box (edges included) contains the point.
bool hits(const engine::Node* node, engine::Vec2 point);

// A picture added to `layer` at `at` and z-order `z`; null only when it could not be allocated.
engine::Sprite* addPicture(engine::Node& layer, const std::string& file, engine::Vec2 at, int z);

// "BackgroundParticle.plist" at `at`, z-order 0; emitted particles do not follow the emitter.
void addBackgroundParticles(engine::Node& layer, engine::Vec2 at);

// Runs a move on a node in place of whatever it was still doing, so that a card or thumbnail never
// follows two moves at once.
void runMove(engine::Node* node, std::unique_ptr<engine::Action> move);

// The player has chosen: "object.mp3", a "Tool_Completion_Particle.plist" burst at `at` (z-order 50),
// no more input to `layer`, and `then` 0.5 s later (dropped if the layer goes first).
void celebrateChoice(engine::Node& layer, engine::Vec2 at, std::function<void()> then);

// The designer aid written at every touch end: "%f, %f".
void logTouchEnd(engine::Vec2 touchPoint);

}  // namespace veldmoor::select
