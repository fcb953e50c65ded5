#pragma once
// The level result popup: lies over the play area when a level ends, completed (one to three stars by
// the seconds left; in relaxed play no stars, and a caption that says why) or failed, and offers next level, replay, menu (the location select) and home.
#include <memory>
#include "menus/playarea_popup.h"

namespace engine {
class Scene;
}

namespace veldmoor {

class LevelComplete final : public PlayareaPopup {
public:
    bool init() override;
    bool onTouchBegan(const engine::Touch& touch) override;
    std::string_view typeName() const override { return "LevelComplete"; }
    void writeState(engine::JsonWriter& out) const override;
    // The skeleton's scene factory; the popup is only ever shown as a child of the play area.
    static std::unique_ptr<engine::Scene> createScene();

    // 0.1 s after creation: the title and, for a completed level, the stars.
    void showResult();
    // Opens the play area of whichBunch at whichLevel, with no transition.
    void ShowView();
    // Set by the creator right after the factory returns; read by showResult.
    // `playedWithoutClock`: relaxed play, where a completed level shows no stars (they measure time).
    void setResult(bool completed, int secondsLeft, bool playedWithoutClock = false);

private:
    // The tests' view of what a screen keeps to itself (a test-only type, defined with the tests).
    template <class S>
    friend struct testing::Inside;

    // Non-owning pointers to children of this layer; the others are the popup's.
    engine::Sprite* replayButton = nullptr;
    engine::Sprite* star1 = nullptr;
    engine::Sprite* star2 = nullptr;
    engine::Sprite* star3 = nullptr;
    engine::Sprite* title = nullptr;
    int remainingSeconds = 0;
    bool isCompleted = false;
    bool clockOff = false;

    void showStars();
    void showClockOffCaption();
    // The popup vanishes at once (scale 0).
    void onLeave() override;
};

}  // namespace veldmoor
