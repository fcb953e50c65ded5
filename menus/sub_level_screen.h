#pragma once
// The level select: the ten thumbnails of the chosen bunch, five a page on two pages, arrows that
// turn the page and a back button to the location select. A tap on a thumbnail chooses the level and
// opens the play area of the bunch.
#include <array>
#include <memory>
#include "menus/select_screen_support.h"

namespace engine {
class Scene;
class Sprite;
}  // namespace engine

namespace veldmoor {

class SubLevelScreen final : public SelectScreen {
public:
    static constexpr int kThumbCount = 10;
    static constexpr int kPlaceCount = 5;
    static constexpr int kPageCount = 2;

    static std::unique_ptr<engine::Scene> createScene();

    SubLevelScreen();

    bool init() override;
    void onKeyReleased(int code) override;
    std::string_view typeName() const override { return "SubLevelScreen"; }

    // Replaces the running scene, with no transition, by the play area of whichBunch; does nothing
    // for a bunch outside 0 to 4.
    void ShowView();

private:
    // The tests' view of what a screen keeps to itself (a test-only type, defined with the tests).
    template <class S>
    friend struct testing::Inside;

    // The page shown (`page`) is 1 or 2. Arrows and back (the corner button) react only while the
    // navigation lock is not running; thumbnails react regardless. Non-owning pointers to children of
    // this layer:
    std::array<engine::Sprite*, kThumbCount> levelThumbs{};
    // The five thumbnail places: three in the upper row, two in the lower.
    std::array<engine::Vec2, kPlaceCount> cardSlots{};

    std::span<engine::Sprite* const> cards() const override { return levelThumbs; }
    // The five thumbnails of page `to` come to the places, the other five leave to the left (going on)
    // or the right.
    void turnPage(int from, int to) override;
    void chooseCard(int number) override;
    void leave() override;
};

}  // namespace veldmoor
