// The click sound, the press pulse and the particle systems the screens share.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>

#include "app/effects.h"
#include "app/game_state.h"
#include "engine/particles.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "support/game_harness.h"

namespace veldmoor::testing {
namespace {

// Checks shared effects on a button sprite in an open scene. Each test gets its own harness and
// sprite, starts an effect, advances time by set amounts through the harness, then reads back
// scales, running actions or recorded audio calls. The particle test instead steps its systems
// directly, outside the scene.
class EffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto scene = engine::Scene::create();
        node = scene->add(engine::Sprite::create("button.png"));
        h.openScene(std::move(scene));
        // Drops whatever opening the scene recorded, since the sound test compares the whole list
        // of audio calls.
        h.clearRecordings();
    }
    GameHarness h{{}, false};
    // Not owned: the sprite belongs to the scene handed to the harness.
    engine::Sprite* node = nullptr;
};

TEST_F(EffectsTest, TapSoundPlaysAlsoWithTheMusicOff) {
    sound = 0;
    TapSound();
    EXPECT_EQ(h.audioCalls(), (std::vector<std::string>{"effect click_btn.mp3"}));
}

TEST_F(EffectsTest, PulseGrowsByATenthAndReturns) {
    node->setScale(0.8f, 0.5f);
    // One pulse lasts 0.6 s, 0.3 s up and 0.3 s back. The tenth is added, not multiplied: 0.8
    // peaks at 0.9 and 0.5 at 0.6.
    scaleInOutEffect(node, 0.0f, 1);
    h.seconds(0.3);
    EXPECT_FLOAT_EQ(node->scaleX(), static_cast<float>(static_cast<double>(0.8f) + 0.1));
    EXPECT_FLOAT_EQ(node->scaleY(), static_cast<float>(static_cast<double>(0.5f) + 0.1));
    h.seconds(0.3);
    EXPECT_FLOAT_EQ(node->scaleX(), 0.8f);
    EXPECT_FLOAT_EQ(node->scaleY(), 0.5f);
    EXPECT_EQ(node->runningActionCount(), 0);
}

TEST_F(EffectsTest, DelayAndRepetitionsSetTheLength) {
    scaleInOutEffect(node, 0.5f, 2);
    h.seconds(0.5);
    EXPECT_FLOAT_EQ(node->scaleX(), 1.0f);
    // Two pulses of 0.6 s follow the 0.5 s delay, so everything ends at 1.7 s.
    h.seconds(1.2);
    EXPECT_FLOAT_EQ(node->scaleX(), 1.0f);
    EXPECT_EQ(node->runningActionCount(), 0);
}

TEST_F(EffectsTest, ASecondPulseReturnsToTheScaleOfItsOwnCall) {
    node->setScale(0.8f);
    scaleInOutEffect(node, 0.0f, 1);
    h.seconds(0.15);
    const float midway = node->scaleX();
    scaleInOutEffect(node, 0.0f, 1);
    // Long enough for the whole second pulse and the 0.45 s left of the first.
    h.seconds(0.6);
    EXPECT_FLOAT_EQ(node->scaleX(), midway);
    EXPECT_EQ(node->runningActionCount(), 0);
}

// Where the system asks for reduced motion, each of the game's particle descriptions keeps a
// quarter of its particles; otherwise it is as designed.
TEST_F(EffectsTest, ParticlesAreTurnedDownForReducedMotion) {
    for (const char* file : {kCompletionParticles, kHintParticles, kBackgroundParticles}) {
        SCOPED_TRACE(file);
        // Gives the peak count over 3 s of 60 Hz steps, as the count may fall again, and the
        // configured maximum.
        const auto most = [&](bool reduced) {
            playerSettings.reducedMotion = reduced;
            std::unique_ptr<engine::ParticleSystem> system = createParticles(file);
            int count = 0;
            for (int frame = 0; frame < 180; ++frame) {
                system->update(1.0f / 60.0f);
                count = std::max(count, system->particleCount());
            }
            return std::pair{count, system->config().maxParticles};
        };
        const auto [designed, pool] = most(false);
        const auto [reduced, samePool] = most(true);
        EXPECT_EQ(samePool, pool);  // the description itself is the designer's
        EXPECT_GT(designed, 0);
        // The quarter is rounded up: a pool of 10 allows 13 / 4 = 3.
        EXPECT_LE(reduced, (pool + 3) / 4);
        EXPECT_GE(reduced, 1);
    }
}

}  // namespace
}  // namespace veldmoor::testing
