#pragma once
// The location select: five bunch cards on three pages (1-2, 3-4, 5 alone), arrows that slide the
// cards in and out, a home button back to the main menu. A tap on a card chooses the bunch and opens
// the level select.
#include <array>
#include <memory>
#include "app/screen.h"

namespace engine {
class Scene;
class Sprite;
}  // namespace engine

namespace veldmoor {

class LevelScreen final : public Screen {
public:
    static constexpr int kCardCount = 5;
    static constexpr int kAdPlacement = 2;

    static std::unique_ptr<engine::Scene> createScene();

    bool init() override;
    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onKeyReleased(int code) override;
    std::string_view typeName() const override { return "LevelScreen"; }
    bool hasState() const override { return true; }
    void writeState(engine::JsonWriter& out) const override;

    // The page shown: 1, 2 or 3.
    int page = 1;
    // Non-owning pointers to children of this layer. The background also carries the navigation
    // lock: arrows, home and cards react only while it runs no action.
    engine::Sprite* background = nullptr;
    std::array<engine::Sprite*, kCardCount> bunchCards{};
    engine::Sprite* nextArrow = nullptr;
    engine::Sprite* prevArrow = nullptr;
    engine::Sprite* homeButton = nullptr;
    // The left and the right card place.
    std::array<engine::Vec2, 2> cardSlots{};

private:
    bool hitsWhileIdle(const engine::Sprite* control) const;
    void showNextPage();
    void showPreviousPage();
    // Slides card `number` (1 to 5) to `target` after `wait` seconds, turning it flat.
    void slideIn(int number, float wait, engine::Vec2 target);
    // Slides card `number` off screen to the left or the right, tilting it.
    void slideOut(int number, bool toLeft);
    void chooseCard(int number);
    void openMainMenu();
};

}  // namespace veldmoor
