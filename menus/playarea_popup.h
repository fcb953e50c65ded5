#pragma once
// What the play area's two popups (PauseScreen and LevelComplete) share: the overlay, the board and
// the next, menu and home buttons, the pictures at scale 1, the dimmed next button on the last level
// of a bunch, the press effect of a chosen button, and the designer log line at each touch end.
#include <string_view>
#include "app/screen.h"

namespace engine {
class Sprite;
}

namespace veldmoor {

class PlayareaPopup : public Screen {
public:
    // Writes "pos[%d]=Vec2(%0.2f,%0.2f);" with logIndex and the touch position, then counts up.
    void onTouchEnded(const engine::Touch& touch) override;
    bool hasState() const override { return true; }
    void writeState(engine::JsonWriter& out) const override;

protected:
    // The tests' view of what a screen keeps to itself (a test-only type, defined with the tests).
    template <class S>
    friend struct testing::Inside;

    int logIndex = 0;

    // Non-owning pointers to children of this layer.
    engine::Sprite* overlay = nullptr;
    engine::Sprite* board = nullptr;
    engine::Sprite* nextButton = nullptr;
    engine::Sprite* menuButton = nullptr;
    engine::Sprite* homeButton = nullptr;

    // A picture at scale 1.0 and z-order 0 at `position` in the layer's coordinates.
    engine::Sprite* addPicture(const char* file, engine::Vec2 position);
    // On the last level of the bunch the next button shows dimmed and takes no taps.
    void dimNextOnLastLevel();
    bool nextTakesTaps() const;
    bool followsTouch(TouchPhase phase) const override;
    // True when the tap is on `button`: the button plays its press effect and the popup leaves.
    bool choose(engine::Node* button);
    // Set once a button has chosen where to go: further taps before the scene changes do nothing, so
    // a double tap cannot skip a level.
    bool leaving = false;

private:
    // What leaving does beyond setting `leaving`.
    virtual void onLeave() {}
};

}  // namespace veldmoor
