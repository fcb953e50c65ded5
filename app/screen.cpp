/*
 * Connects a screen layer to the engine's touch, key, wheel and pan events and turns view
 * positions into the layer's own coordinates. Each touch passes through recordTouch before the
 * screen's handler, so the handler and hits work from the same stored point. The director is bound
 * at construction, and the service getters go through it.
 */
#include "app/screen.h"

#include "app/game_state.h"
#include "engine/director.h"

namespace veldmoor {

Screen::Screen() : director_(engine::Director::current()) {}

engine::AudioEngine& Screen::audio() const { return director_.audio(); }

engine::KeyValueStore& Screen::store() const { return director_.store(); }

const engine::Calendar& Screen::calendar() const { return director_.calendar(); }

// Every call adds a fresh set of listeners and removes none, so a second call would add a second
// set. The lambdas hold a plain `this` and must not outlive the layer.
void Screen::setTouchRegister() {
    engine::TouchListener touch;
    touch.began = [this](const engine::Touch& t) {
        recordTouch(t, TouchPhase::Began);
        return onTouchBegan(t);
    };
    touch.moved = [this](const engine::Touch& t) {
        recordTouch(t, TouchPhase::Moved);
        onTouchMoved(t);
    };
    touch.ended = [this](const engine::Touch& t) {
        recordTouch(t, TouchPhase::Ended);
        onTouchEnded(t);
    };
    touch.cancelled = [this](const engine::Touch& t) {
        recordTouch(t, TouchPhase::Cancelled);
        onTouchCancelled(t);
    };
    // Asked once, at registration; a later change in what swallowsTouches returns has no effect on
    // this listener.
    touch.swallow = swallowsTouches();
    addTouchListener(std::move(touch));

    engine::KeyListener key;
    key.released = [this](int code) { onKeyReleased(code); };
    addKeyListener(std::move(key));

    engine::ViewListener view;
    // Wheel and pan points go straight to the handlers and leave touchPoint_ as the last touch set
    // it.
    view.wheel = [this](engine::ViewPoint at, float steps) { onWheel(toLayer(at), steps); };
    view.pan = [this](engine::ViewPoint from, engine::ViewPoint to) { onPan(toLayer(from), toLayer(to)); };
    addViewListener(std::move(view));
}

engine::Vec2 Screen::toLayer(engine::ViewPoint view) const {
    // The view location is kept in double precision until it is in design points, so that a touch
    // at a design point arrives at exactly that point.
    return convertToNodeSpace(director_.convertToDesign(view));
}

void Screen::recordTouch(const engine::Touch& touch, TouchPhase phase) {
    if (followsTouch(phase)) touchPoint_ = toLayer(touch.locationInView());
}

bool Screen::hits(const engine::Node* node, engine::Vec2 at) { return node && node->boundingBox().contains(at); }

void Screen::scheduleTouchRegister(float delay) {
    scheduleOnce([this](float) { setTouchRegister(); }, delay);
}

// A square window counts as not landscape, which also decides the branch taken in centre and
// squeezeForWideScreen.
bool Screen::landscape() const {
    const engine::Size win = director_.winSize();
    return win.width > win.height;
}

engine::Vec2 Screen::centre() const { return landscape() ? engine::Vec2{512, 384} : engine::Vec2{384, 512}; }

void Screen::squeezeForWideScreen() {
    // Relies on isIphone5 being set already; a layer that calls this earlier keeps its full scale.
    if (!isIphone5) return;
    if (landscape())
        setScaleX(0.8f);
    else
        setScaleY(0.8f);
}

}  // namespace veldmoor
