#pragma once
// What the location select and the level select share: the screen base with the page, the background
// that carries the navigation lock, the arrows and the corner button (where they stand, how they show
// and what a tap on them does), the cards a tap chooses, and the designer log line; and the pieces
// both build from: pictures, the background particles, card moves and what happens once the player
// has chosen.
#include <functional>
#include <memory>
#include <span>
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

// The base of LevelScreen and SubLevelScreen. A tap goes to the first of: the next arrow, the previous
// arrow, the corner button that the navigation lock lets through; then to the first card that holds it.
// An arrow tap starts the lock and clicks, turns the page when there is one that way, and shows the
// arrows as the page asks. The corner button clicks, starts the lock and leaves.
class SelectScreen : public Screen {
public:
    bool onTouchBegan(const engine::Touch& touch) final;
    // Writes the designer aid "%f, %f" with touchPoint().
    void onTouchEnded(const engine::Touch& touch) override;
    bool hasState() const override { return true; }
    void writeState(engine::JsonWriter& out) const override;

protected:
    // The tests' view of what a screen keeps to itself (a test-only type, defined with the tests).
    template <class S>
    friend struct testing::Inside;

    // The page shown, from 1.
    int page = 1;
    // Non-owning pointers to children of this layer. The background also carries the navigation
    // lock: a wait action, and the screen is idle while the background runs no action at all.
    engine::Sprite* background = nullptr;
    engine::Sprite* nextArrow = nullptr;
    engine::Sprite* prevArrow = nullptr;
    engine::Sprite* cornerButton = nullptr;  // home or back

    // How an arrow that leads nowhere shows: dimmed (the location select) or hidden (the level select).
    // Either way it still takes taps.
    enum class IdleArrow { Dimmed, Hidden };
    // Whether a card takes a tap while the navigation lock runs.
    enum class CardTaps { WaitForLock, Always };
    SelectScreen(int pageCount, IdleArrow idleArrow, CardTaps cardTaps);

    static constexpr int kControlZOrder = 5;
    static constexpr engine::Vec2 kNextArrowAt{943.2917f, 365.03152f};
    static constexpr engine::Vec2 kPrevArrowAt{81.0f, 365.03152f};
    static constexpr engine::Vec2 kCornerButtonAt{60.0f, 680.0f};  // home or back
    static constexpr const char* kArrowPicture = "LS_next.png";

    // The first creation steps: "Level_bg.png" and the background particles at the centre, z-order 0.
    void addBackdrop();
    // The arrows and the corner button, each a picture at z-order 5, added in the order the screen
    // calls these; the previous arrow is the next arrow's picture mirrored.
    void addNextArrow();
    void addPrevArrow();
    void addCornerButton(const std::string& file);
    // The previous arrow leads somewhere from page 2 on, the next one up to the last page but one.
    void showArrowsForPage();
    // Starts the navigation lock: arrows and the corner button take no tap for 1.0 s.
    void startLock();
    // True when the control holds touchPoint() and the navigation lock is not running.
    bool hitsWhileIdle(const engine::Sprite* control) const;
    // The x beyond the right edge from which cards and thumbnails come in, by the window's shape.
    float offScreenRightX() const;

private:
    // The cards a tap may choose, numbered from 1 in this order.
    virtual std::span<engine::Sprite* const> cards() const = 0;
    // Moves the cards of page `from` away and those of page `to` in; the base then sets the page.
    virtual void turnPage(int from, int to) = 0;
    virtual void chooseCard(int number) = 0;
    // Where the corner button leads.
    virtual void leave() = 0;

    void tapArrow(int step);

    const int pageCount_;
    const IdleArrow idleArrow_;
    const CardTaps cardTaps_;
};

}  // namespace veldmoor
