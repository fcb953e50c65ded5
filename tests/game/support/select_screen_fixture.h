#pragma once
// A fixture for the location select and the level select: pictures of known sizes that keep the
// arrows, the home or back button and the cards or thumbnails apart, taps at design points, and
// the running screen's class name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "app/game_state.h"
#include "engine/node.h"
#include "engine/particles.h"
#include "engine/scene.h"
#include "support/game_harness.h"
#include "support/playarea_fixture.h"

namespace veldmoor::testing {

inline constexpr engine::Size kCardSize{300, 400};
inline constexpr engine::Size kThumbSize{200, 150};

inline engine::testing::HarnessOptions selectScreenOptions(engine::Size cardSize = kCardSize) {
    engine::testing::HarnessOptions options = playareaOptions();
    options.fixtures["Level_bg.png"] = {1024, 768};
    options.fixtures["LS_next.png"] = {100, 100};
    options.fixtures["LS_home.png"] = {80, 80};
    options.fixtures["Back.png"] = {80, 80};
    for (int k = 1; k <= 5; ++k) {
        options.fixtures["Bunch_" + std::to_string(k) + ".png"] = cardSize;
        for (int n = 1; n <= 10; ++n)
            options.fixtures["Bunch_" + std::to_string(k) + "_Thumb_" + std::to_string(n) + ".png"] = kThumbSize;
    }
    return options;
}

class SelectScreenTest : public ::testing::Test {
protected:
    void SetUp() override { harness = std::make_unique<GameHarness>(selectScreenOptions()); }
    void useOptions(engine::testing::HarnessOptions options) {
        harness.reset();  // one director at a time
        harness = std::make_unique<GameHarness>(std::move(options));
    }
    GameHarness& h() const { return *harness; }

    std::string screenName() const {
        const engine::Node* screen = harness->screen();
        return screen ? std::string(screen->typeName()) : std::string();
    }
    void tapAt(engine::Vec2 p) { harness->tap(p.x, p.y); }
    int count(const std::vector<std::string>& lines, const std::string& line) const {
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
    int clicks() const { return count(harness->audioCalls(), "effect click_btn.mp3"); }
    int choiceSounds() const { return count(harness->audioCalls(), "effect object.mp3"); }

    // The burst a choice leaves on the layer, or null.
    static const engine::ParticleSystem* burstOn(const engine::Node* layer) {
        for (const engine::Node* child : layer->children())
            if (auto* p = dynamic_cast<const engine::ParticleSystem*>(child))
                if (p->file() == "Tool_Completion_Particle.plist") return p;
        return nullptr;
    }

    std::unique_ptr<GameHarness> harness;
};

inline bool near(engine::Vec2 a, engine::Vec2 b) { return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f; }
inline bool near(engine::Vec3 a, engine::Vec3 b) {
    return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f && std::abs(a.z - b.z) < 0.01f;
}

}  // namespace veldmoor::testing
