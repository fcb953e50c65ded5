#pragma once
// The pause popup: lies over the play area (tag 100, which holds the countdown), swallows every touch,
// and offers play, next level, menu (the level select) and home (the main menu).
#include <memory>
#include "menus/playarea_popup.h"

namespace engine {
class Scene;
}

namespace veldmoor {

class PauseScreen final : public PlayareaPopup {
public:
    bool init() override;
    bool onTouchBegan(const engine::Touch& touch) override;
    std::string_view typeName() const override { return "PauseScreen"; }
    // The skeleton's scene factory; the popup is only ever shown as a child of the play area.
    static std::unique_ptr<engine::Scene> createScene();

protected:
    bool swallowsTouches() const override { return true; }

private:
    // The tests' view of what a screen keeps to itself (a test-only type, defined with the tests).
    template <class S>
    friend struct testing::Inside;

    // Non-owning pointer to a child of this layer; the others are the popup's.
    engine::Sprite* playButton = nullptr;
};

}  // namespace veldmoor
