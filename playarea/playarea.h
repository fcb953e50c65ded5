#pragma once
// playarea/: the play area, one level of one location played against a three-minute countdown. It
// builds on app/ and the engine only (engine <- app <- {playarea, menus} <- runner): it never includes
// menus/; its popups and the screens it leads to come from app's router. registerPlayareaScreens
// (playarea_factory.h) gives the router the play area; the runner calls it at start-up.
//
// One class plays every location; what sets a location apart is its row of the locations table
// (locations.h). The implementation by topic:
//   playarea.cpp            creation, in its order; where a touch and the back key go; the dump state
//   playarea_hud.cpp        the HUD pictures and labels' texts; the hint count shown every frame
//   playarea_finding.cpp    the objects and panel pictures; a find; the refill after the fifth
//   playarea_hints.cpp      the hint button; the sparkle
//   playarea_countdown.cpp  ticktock; the pause popup that holds it; the level's end and result popup
//   playarea_tutorial.cpp   the first location's level log lines, first-level ad and tutorial
//   level_content.cpp       where each level's objects lie
#include <array>
#include <memory>
#include <string_view>
#include "app/screen.h"
#include "engine/pinch_zoom.h"
#include "playarea/level_content.h"
#include "playarea/locations.h"

namespace engine {
class Label;
class ZoomView;
class ParticleSystem;
class Scene;
class Sprite;
}  // namespace engine

namespace veldmoor {

class Playarea final : public Screen {
public:
    static constexpr int kObjectSlots = 100;  // entries 1 to 10 are used
    static constexpr int kStartSeconds = 180;
    static constexpr int kPauseTag = 100;  // the countdown holds while a child carries it
    static constexpr int kPauseZ = 54694;
    static constexpr int kResultZ = 4545;
    static constexpr int kCompletionParticleZ = 20;
    static constexpr int kHintSparkleZ = 50;

    // A new scene holding a new play area of `location` at whichLevel; null when the layer could not
    // be built.
    static std::unique_ptr<engine::Scene> createScene(const Location& location);

    explicit Playarea(const Location& location);

    bool init() override;
    void update(float dt) override;
    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onTouchCancelled(const engine::Touch& touch) override;
    void onKeyReleased(int code) override;
    void onWheel(engine::Vec2 at, float steps) override;
    void onPan(engine::Vec2 from, engine::Vec2 to) override;

    // Every 1.0 s: one second less on the clock, unless the pause popup is open; at 0 the level fails.
    void ticktock(float elapsed);
    // 1.0 s after the tenth find: lays the completed result popup over the play area.
    void call_complete_popup();

    std::string_view typeName() const override { return location_.className; }
    bool hasState() const override { return true; }
    void writeState(engine::JsonWriter& out) const override;

    // True when the level was opened in relaxed play: no countdown runs and time never ends it.
    bool clockOff() const { return clockOff_; }
    // True once the countdown reached 0: nothing more can be found and no hint is spent.
    bool timedOut() const { return timedOut_; }
    // True once object k (1 to 10) has been collected; a collected object never counts again.
    bool collected(int k) const { return k >= 1 && k <= kObjectsPerLevel && collected_[k]; }

private:
    // The tests' view of what a screen keeps to itself (a test-only type, defined with the tests).
    template <class S>
    friend struct testing::Inside;

    // Counts the designer log lines written at touch ends.
    int logIndex = 1;
    // Non-owning pointers to children of this layer (object k at index k).
    engine::Sprite* background = nullptr;
    engine::Sprite* panel = nullptr;
    engine::Sprite* hintButton = nullptr;
    engine::Sprite* pauseButton = nullptr;
    engine::Sprite* videoButton = nullptr;
    std::array<engine::Sprite*, kObjectSlots> Panel_obj{};
    std::array<engine::Sprite*, kObjectSlots> Find_obj{};
    engine::Label* hintLabel = nullptr;
    engine::Label* levelLabel = nullptr;
    engine::Label* timerLabel = nullptr;
    engine::Sprite* menuButton = nullptr;
    engine::ParticleSystem* completionParticle = nullptr;
    int foundCount = 0;
    int remainingSeconds = 0;
    // The tutorial picture; null unless the first-start tutorial was shown.
    engine::Sprite* tipsPicture = nullptr;

    engine::Sprite* addPicture(const std::string& file, float scale, engine::Vec2 position);
    // A touch's beginning at `at` and its end at touchPoint(), as the level has always handled them.
    bool touchBegan(engine::Vec2 at);
    void touchEnded();
    // The picture and what is drawn on it zoom together; the HUD and the popups never do.
    void showThroughZoom(engine::Node* node);
    // Zoom back to 1 and forget the fingers down (a popup opens).
    void resetZoom();
    bool popupOpen() const;
    // playarea_hud.cpp
    void buildHud();
    // playarea_finding.cpp
    void buildObjects();
    bool findable(int k) const;
    void collect(int k);
    void refillPanel();
    // playarea_hints.cpp
    void useHintIfTapped(engine::Vec2 at);
    // Puts a hint sparkle on the lowest-numbered object whose scale is above 0 (none if there is none).
    void placeHintSparkle();
    // playarea_tutorial.cpp: the first location's extras; the others do nothing here.
    void writeLevelLogLines();
    void runLevelStartExtras();
    void hideTutorial();
    void runFirstStartTutorial();
    // playarea_countdown.cpp
    void openPausePopup();
    void endLevelCompleted();
    void showResultPopup(bool completed);

    const Location& location_;
    std::shared_ptr<engine::ZoomView> zoom_;
    engine::PinchZoom zoomGesture_;
    bool resultShown_ = false;
    std::array<bool, kObjectsPerLevel + 1> collected_{};  // by object number
    bool timedOut_ = false;
    bool clockOff_ = false;
};

}  // namespace veldmoor
