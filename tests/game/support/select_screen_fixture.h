#pragma once
// A fixture for the location select and the level select: pictures of known sizes that keep the
// arrows, the home or back button and the cards or thumbnails apart, taps at design points, and
// the running screen's class name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "app/game_state.h"
#include "engine/node.h"
#include "engine/particles.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "support/game_harness.h"
#include "support/playarea_fixture.h"

namespace veldmoor::testing {

inline constexpr engine::Size kCardSize{300, 400};
inline constexpr engine::Size kThumbSize{200, 150};

inline GameOptions selectScreenOptions(engine::Size cardSize = kCardSize) {
    GameOptions options = playareaOptions();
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
    void useOptions(GameOptions options) {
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

// What a child of a screen shows: its picture or particle file.
inline std::string fileOf(const engine::Node* node) {
    if (auto* sprite = dynamic_cast<const engine::Sprite*>(node)) return sprite->file();
    if (auto* particles = dynamic_cast<const engine::ParticleSystem*>(node)) return particles->file();
    return {};
}

// One child of a screen as built: what it shows, its z-order and where it stands.
struct BuiltChild {
    std::string file;
    int z;
    engine::Vec2 at;
};

// The screen's children, in draw order, against the table.
inline void expectChildren(const engine::Node* screen, const std::vector<BuiltChild>& expected) {
    const std::vector<engine::Node*>& children = screen->children();
    ASSERT_EQ(children.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(fileOf(children[i]), expected[i].file);
        EXPECT_EQ(children[i]->zOrder(), expected[i].z);
        EXPECT_NEAR(children[i]->position().x, expected[i].at.x, 0.01);
        EXPECT_NEAR(children[i]->position().y, expected[i].at.y, 0.01);
    }
}

// Where an eased move from `from` to `to` stands after `fraction` of its time under sine ease-out.
inline float sineOut(float from, float to, double fraction) {
    return from + (to - from) * static_cast<float>(std::sin(fraction * std::numbers::pi / 2));
}

inline bool near(engine::Vec2 a, engine::Vec2 b) { return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f; }
inline bool near(engine::Vec3 a, engine::Vec3 b) {
    return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f && std::abs(a.z - b.z) < 0.01f;
}

}  // namespace veldmoor::testing
