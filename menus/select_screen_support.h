#pragma once
// What the location select and the level select share: the screen base with the page, the background
// that carries the navigation lock, the arrows' places and the designer log line; and the pieces both
// build from: pictures, the background particles, card moves and what happens once the player has
// chosen.
#include <functional>
#include <memory>
#include <string>
#include "app/screen.h"
#include "engine/math.h"

namespace engine {
class Action;
class Node;
class Sprite;
}  // namespace engine

namespace veldmoor {

namespace select {

inline constexpr float kLockSeconds = 1.0f;
inline constexpr float kChoiceDelaySeconds = 0.5f;
// The 3-D rotation of a card or thumbnail at rest in its place.
inline constexpr engine::Vec3 kFlat{0, 0, 0};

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

// The designer aid written at every touch end of the menus: "%f, %f".
void logTouchEnd(engine::Vec2 touchPoint);

}  // namespace select

// The base of LevelScreen and SubLevelScreen.
class SelectScreen : public Screen {
public:
    // Writes the designer aid "%f, %f" with touchPoint.
    void onTouchEnded(const engine::Touch& touch) override;
    bool hasState() const override { return true; }
    void writeState(engine::JsonWriter& out) const override;

    // The page shown, from 1.
    int page = 1;
    // Non-owning pointers to children of this layer. The background also carries the navigation
    // lock: a wait action, and the screen is idle while the background runs no action at all.
    engine::Sprite* background = nullptr;
    engine::Sprite* nextArrow = nullptr;
    engine::Sprite* prevArrow = nullptr;

protected:
    static constexpr int kControlZOrder = 5;
    static constexpr engine::Vec2 kNextArrowAt{943.2917f, 365.03152f};
    static constexpr engine::Vec2 kPrevArrowAt{81.0f, 365.03152f};
    static constexpr engine::Vec2 kCornerButtonAt{60.0f, 680.0f};  // home or back

    // The first creation steps: "Level_bg.png" and the background particles at the centre, z-order 0.
    void addBackdrop();
    // An arrow or the corner button: a picture at z-order 5.
    engine::Sprite* addControl(const std::string& file, engine::Vec2 at);
    // Starts the navigation lock: arrows and the corner button take no tap for 1.0 s.
    void startLock();
    // True when the control holds touchPoint and the navigation lock is not running.
    bool hitsWhileIdle(const engine::Sprite* control) const;
    // The x beyond the right edge from which cards and thumbnails come in, by the window's shape.
    float offScreenRightX() const;
};

}  // namespace veldmoor
