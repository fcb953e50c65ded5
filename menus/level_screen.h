#pragma once
// The location select: five bunch cards on three pages (1-2, 3-4, 5 alone), arrows that slide the
// cards in and out, a home button back to the main menu. A tap on a card chooses the bunch and opens
// the level select.
#include <array>
#include <memory>
#include "app/game_state.h"
#include "menus/select_screen_support.h"

namespace engine {
class Scene;
class Sprite;
}  // namespace engine

namespace veldmoor {

class LevelScreen final : public SelectScreen {
public:
    static constexpr int kCardCount = kBunchCount;

    static constexpr int kPageCount = 3;
    // turnPage lays out two cards a page and the last card alone: a new location lays out its page.
    static_assert(kCardCount == 2 * kPageCount - 1, "the location select's pages hold every card");

    static std::unique_ptr<engine::Scene> createScene();

    LevelScreen();

    bool init() override;
    void onKeyReleased(int code) override;
    std::string_view typeName() const override { return "LevelScreen"; }

private:
    // The tests' view of what a screen keeps to itself (a test-only type, defined with the tests).
    template <class S>
    friend struct testing::Inside;

    // The page shown (`page`) is 1, 2 or 3. Arrows, home (the corner button) and cards react only
    // while the navigation lock is not running. Non-owning pointers to children of this layer:
    std::array<engine::Sprite*, kCardCount> bunchCards{};
    // The left and the right card place.
    std::array<engine::Vec2, 2> cardSlots{};

    std::span<engine::Sprite* const> cards() const override { return bunchCards; }
    // Pages 1 and 2 show two cards each, page 3 the fifth alone, in the centre.
    void turnPage(int from, int to) override;
    void chooseCard(int number) override;
    void leave() override { openMainMenu(); }
    // Slides card `number` (1 to 5) to `target` after `wait` seconds, turning it flat.
    void slideIn(int number, float wait, engine::Vec2 target);
    // Slides card `number` off screen to the left or the right, tilting it.
    void slideOut(int number, bool toLeft);
    void openMainMenu();
};

}  // namespace veldmoor
