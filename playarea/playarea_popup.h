#pragma once
// What the play area's two popups (PauseScreen and LevelComplete) share: the pictures at scale 1, the
// dimmed next button on the last level of a bunch, the press effect of a button, and the designer log
// line at each touch end.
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

    int logIndex = 0;

protected:
    // A picture at scale 1.0 and z-order 0 at `position` in the layer's coordinates.
    engine::Sprite* addPicture(const char* file, engine::Vec2 position);
    // On the last level of the bunch the next button shows dimmed and takes no taps.
    static void dimOnLastLevel(engine::Sprite* nextButton);
    static bool nextTakesTaps(const engine::Sprite* nextButton);
    bool hits(const engine::Node* node) const;
    // Shrinks the button by 0.2 in 0.2 s and brings it back in 0.2 s.
    static void pressEffect(engine::Node* button);

    // Set once a button has chosen where to go: further taps before the scene changes do nothing, so
    // a double tap cannot skip a level.
    bool leaving = false;
};

}  // namespace veldmoor
