#pragma once
// app/: what every screen shares. The game is built in layers, each using only those to its left:
//   engine <- app <- {playarea, menus} <- runner
// app/ holds the game state, start-up, the host bridge, this screen skeleton and the screen router
// (app/screen_router.h), the only way from one screen to another: playarea/ and menus/ never include
// each other, and runner/ registers their screens with the router at start-up.
//
// The skeleton every screen layer is built on: the two factories, the engine services it uses (taken
// once, at creation), the delayed listener registration, the conversion of every touch into the layer's
// own coordinates before a handler sees it, the hit test against that point, and a cancelled touch
// handled as an ended one.
#include <memory>
#include <new>
#include <utility>
#include "engine/events.h"
#include "engine/scene.h"

namespace engine {
class AudioEngine;
class Calendar;
class Director;
class KeyValueStore;
}  // namespace engine

namespace veldmoor {

namespace testing {
template <class S>
struct Inside;
}  // namespace testing

class Screen : public engine::Layer {
public:
    // Takes the services of the current director, which owns them and outlives the screen (a
    // director's scenes go before it).
    Screen();

    // The phases of a touch, as the handlers below receive them.
    enum class TouchPhase { Began, Moved, Ended, Cancelled };

    // The touch handlers a screen implements. Before each is called the touch's place is already in
    // the layer's own coordinates, in touchPoint() (see followsTouch).
    virtual bool onTouchBegan(const engine::Touch& touch) = 0;
    virtual void onTouchMoved(const engine::Touch& /*touch*/) {}
    virtual void onTouchEnded(const engine::Touch& touch) = 0;
    // A cancelled touch is an ended one, unless the screen knows better.
    virtual void onTouchCancelled(const engine::Touch& touch) { onTouchEnded(touch); }
    virtual void onKeyReleased(int /*code*/) {}
    // The mouse wheel and a pan drag, at points in the layer's own coordinates (see toLayer).
    virtual void onWheel(engine::Vec2 /*at*/, float /*steps*/) {}
    virtual void onPan(engine::Vec2 /*from*/, engine::Vec2 /*to*/) {}

    // Registers the touch listener (swallowing when swallowsTouches()), the key listener and the
    // listener of the wheel and pan drags, all attached to this layer.
    void setTouchRegister();

    // The last touch position in the layer's own coordinates.
    engine::Vec2 touchPoint() const { return touchPoint_; }

protected:
    // What a screen uses of the engine, from the director that was current at its creation.
    engine::AudioEngine& audio() const;
    engine::KeyValueStore& store() const;
    const engine::Calendar& calendar() const;

    // View pixels -> design points -> this layer's space (undoing its position and scale).
    engine::Vec2 toLayer(engine::ViewPoint view) const;
    // Whether touchPoint() follows the touch in this phase; when it does not, the handler sees the
    // point recorded last.
    virtual bool followsTouch(TouchPhase /*phase*/) const { return true; }
    // True when the node exists and its bounding box (edges included) holds touchPoint(), or `at`.
    bool hits(const engine::Node* node) const { return hits(node, touchPoint_); }
    static bool hits(const engine::Node* node, engine::Vec2 at);
    virtual bool swallowsTouches() const { return false; }
    // Schedules setTouchRegister once, `delay` seconds from now; dropped if the layer goes first.
    void scheduleTouchRegister(float delay = 2.0f);
    // The centre of the window: (512, 384) when it is wider than tall, else (384, 512).
    engine::Vec2 centre() const;
    bool landscape() const;
    // Squeezes the layer by 0.8 on the wide-screen profile: horizontally in landscape, else vertically.
    void squeezeForWideScreen();

private:
    // touchPoint() = toLayer(the touch's place), unless followsTouch(phase) says otherwise.
    void recordTouch(const engine::Touch& touch, TouchPhase phase);

    engine::Director& director_;
    engine::Vec2 touchPoint_;
};

// Static factory: allocate without throwing, run the creation hook, null when either fails.
template <class T, class... Args>
std::unique_ptr<T> createScreen(Args&&... args) {
    std::unique_ptr<T> screen(new (std::nothrow) T(std::forward<Args>(args)...));
    if (!screen || !screen->init()) return nullptr;
    return screen;
}

// Scene factory: a new scene holding a new screen at z-order 0 (an empty scene when the screen could
// not be built).
template <class T>
std::unique_ptr<engine::Scene> createScreenScene(T** built = nullptr) {
    auto scene = engine::Scene::create();
    auto layer = createScreen<T>();
    if (built) *built = layer.get();
    if (scene && layer) scene->addChild(std::move(layer), 0);
    return scene;
}

}  // namespace veldmoor
