#pragma once
// The main menu: an animated banner, Play (to the location select), Sound (pauses or resumes the
// music) and, when the host can serve rewarded videos, the free-hints button with its daily uses.
// The back key asks the host to end the app.
#include <array>
#include <memory>
#include "app/screen.h"

namespace engine {
class Scene;
class Sprite;
}  // namespace engine

namespace veldmoor {

class MainScreen final : public Screen {
public:
    static constexpr int kPictureSlots = 9;
    static constexpr int kBannerSlot = 0;
    static constexpr int kPlaySlot = 4;
    static constexpr int kSoundSlot = 5;
    static constexpr int kUnusedSlot = 6;
    static constexpr int kFreeHintsSlot = 8;

    // A new scene with a new menu; the menu receives the video reward (faDaoJu) while it lasts.
    static std::unique_ptr<engine::Scene> createScene();

    bool init() override;
    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onKeyReleased(int code) override;
    std::string_view typeName() const override { return "MainScreen"; }
    bool hasState() const override { return true; }
    void writeState(engine::JsonWriter& out) const override;

    // The reward of a watched video: 2 hints saved, and the "gettips.png" notice for 3 s.
    void faDaoJu();
    // The end of the notice: the free-hints button takes taps again.
    void closeTips();

private:
    // The tests' view of what a screen keeps to itself (a test-only type, defined with the tests).
    template <class S>
    friend struct testing::Inside;

    // Non-owning pointers to children of this layer; slot 6 stays empty, slot 8 holds the
    // free-hints button only when the host allows it.
    std::array<engine::Sprite*, kPictureSlots> pictures{};
    engine::Sprite* tipsPicture = nullptr;
    // 1 while the free-hints button takes taps; 0 from a tap until the notice closes.
    int freeHintReady = 0;

    engine::Sprite* addPicture(int slot, int pictureNumber);
    void startBanner();
    void startButtonIntro(int slot);
    // A button is hit when it exists, its box holds touchPoint() and it runs no action.
    bool hitsIdle(const engine::Sprite* button) const;
    void play();
    void toggleSound();
    // The free-hints button: built when the host allows it, a tap spends one of the day's uses.
    void buildFreeHintsButton();
    void onFreeHintsTapped();
    // Stops and removes the reward notice, if one shows.
    void removeNotice();
    // Counts the notices shown, so that only the latest notice's timer closes it: a replaced
    // notice's timer still runs on the layer and must not close its successor early.
    int noticeCount_ = 0;
};

}  // namespace veldmoor
