#pragma once
// A fixture for the play area and its popups: pictures of known sizes, a level opened directly, and
// taps on nodes by their place on screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/game_state.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "menus/level_complete.h"
#include "menus/pause_screen.h"
#include "playarea/level_content.h"
#include "playarea/playarea.h"
#include "playarea/playarea_factory.h"
#include "support/game_harness.h"
#include "support/inside.h"

namespace veldmoor::testing {

inline constexpr engine::Size kObjectSize{80, 80};

// Every picture the play area and its popups load, at sizes that keep the buttons apart.
inline GameOptions playareaOptions() {
    GameOptions options;
    options.assetPack = false;
    for (int b = 0; b < kBunchCount; ++b)
        for (int l = 0; l < kLevelsPerBunch; ++l) {
            options.fixtures[levelBackgroundFile(b, l)] = {1024, 768};
            for (int k = 1; k <= kObjectsPerLevel; ++k) options.fixtures[levelObjectFile(b, l, k)] = kObjectSize;
        }
    options.fixtures["Panel_Main.png"] = {1024, 125};
    options.fixtures["hint.png"] = {100, 100};
    options.fixtures["video.png"] = {100, 100};
    options.fixtures["Playarea_pause.png"] = {100, 100};
    options.fixtures["Menu_btn.png"] = {100, 60};
    options.fixtures["playtips.png"] = {600, 300};
    options.fixtures["Popup_Trans.png"] = {1024, 768};
    options.fixtures["Popup_pause.png"] = {500, 400};
    options.fixtures["popup.png"] = {500, 500};
    for (const char* button :
         {"Popup_play.png", "Popup_next.png", "Popup_menu.png", "Popup_home.png", "Popup_Replay.png"})
        options.fixtures[button] = {120, 120};
    options.fixtures["Popup_star.png"] = {60, 60};
    options.fixtures["Popup_levelcompleted.png"] = {400, 100};
    options.fixtures["Popup_failed.png"] = {400, 100};
    return options;
}

class PlayareaTest : public ::testing::Test {
protected:
    void SetUp() override { harness = std::make_unique<GameHarness>(playareaOptions()); }
    // A fresh harness with other pictures; set the globals after this.
    void useOptions(GameOptions options) {
        harness.reset();  // one director at a time
        harness = std::make_unique<GameHarness>(std::move(options));
    }
    // Opens level `level` of `bunch` directly; its listeners register 2.0 s later.
    void open(int bunch, int level) {
        whichBunch = bunch;
        whichLevel = level;
        harness->openScene(createPlayareaScene(bunch));
    }
    // Opens the level and waits until it takes input.
    void openPlaying(int bunch, int level) {
        open(bunch, level);
        harness->seconds(2.0);
    }
    GameHarness& h() { return *harness; }
    Playarea* area() const { return harness->screenAs<Playarea>(); }

    // Taps the centre of a node, wherever its parents place it on screen.
    void tapNode(const engine::Node* node) {
        const engine::Vec2 p = screenPoint(node);
        harness->tap(p.x, p.y);
    }
    static engine::Vec2 screenPoint(const engine::Node* node) {
        return node->parent() ? node->parent()->convertToWorldSpace(node->position()) : node->position();
    }
    void tapObject(int k) { tapNode(inside(area()).Find_obj[k]); }
    void findObjects(int from, int to) {
        for (int k = from; k <= to; ++k) tapObject(k);
    }
    // Finds all ten and waits for the refill in between.
    void findAllTen() {
        findObjects(1, 5);
        harness->seconds(1.1);
        findObjects(6, 10);
    }

    template <class T>
    T* childOf(const engine::Node* parent) const {
        for (engine::Node* child : parent->children())
            if (auto* typed = dynamic_cast<T*>(child)) return typed;
        return nullptr;
    }
    LevelComplete* resultPopup() const { return childOf<LevelComplete>(area()); }
    PauseScreen* pausePopup() const { return childOf<PauseScreen>(area()); }

    int count(const std::vector<std::string>& lines, const std::string& line) const {
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
    bool traced(const std::string& line) const { return count(harness->traceLines(), line) > 0; }

    std::unique_ptr<GameHarness> harness;
};

}  // namespace veldmoor::testing
