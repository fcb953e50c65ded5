/*
 * Tests particle systems from their description file to the quads they draw. Small helpers
 * assemble plist text, which is either parsed directly or written to the test assets and loaded by
 * name; other tests fill a config in code. Systems are then stepped with update, mostly in frames
 * of 1/60 s, and judged by their particle count, their emitting state and the draw list. The
 * motion tests keep a single live particle, so that the centre of the one quad drawn is that
 * particle's position.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "engine/director.h"
#include "engine/draw.h"
#include "engine/node.h"
#include "engine/particles.h"
#include "engine/texture.h"
#include "support/packed_bytes.h"
#include "support/test_director.h"

namespace {

using namespace engine;
constexpr float kFrame = 1.0f / 60.0f;

// The text before the dict is 60 characters long: 39 for the XML line with its newline and 21 for
// the plist tag. The tests that cut a file short depend on this: 60 ends just before the dict, 50
// inside the plist tag.
std::string plist(const std::string& entries) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n" + entries +
           "</dict></plist>\n";
}
// The value is passed as text, not as a float, so that tests can write malformed numbers and stray
// blanks. Nothing is escaped here or in the two helpers below, so values must be valid XML
// content.
std::string real(const std::string& key, const std::string& value) {
    return "<key>" + key + "</key><real>" + value + "</real>\n";
}
std::string integer(const std::string& key, const std::string& value) {
    return "<key>" + key + "</key><integer>" + value + "</integer>\n";
}
std::string text(const std::string& key, const std::string& value) {
    return "<key>" + key + "</key><string>" + value + "</string>\n";
}

TEST(ParticleConfig, ReadsADesignerFile) {
    std::string why;
    // The mix is deliberate input: an emitter type written as a real, blanks around 42.5, and
    // entries such as configName and the boolean yCoordFlipped, which are not checked below but
    // must not make the parse fail.
    const auto config = parseParticleConfig(
        plist(text("configName", "sparkle") + integer("maxParticles", "120") + real("duration", "-1.00") +
              real("particleLifespan", "0.75") + real("particleLifespanVariance", "0.25") + real("emitterType", "1") +
              real("angle", "90") + real("speed", " 42.5 ") + real("gravityy", "-30") + real("maxRadius", "80") +
              real("minRadius", "5") + real("rotatePerSecond", "-45") + real("startColorRed", "0.5") +
              real("startColorVarianceGreen", "0.1") + real("finishColorAlphaVariance", "0.2") +
              real("finishColorBlue", "0") + integer("blendFuncSource", "1") + integer("blendFuncDestination", "771") +
              "<key>yCoordFlipped</key><true/>\n" + text("textureFileName", "spark.png")),
        &why);
    ASSERT_TRUE(config) << why;
    EXPECT_EQ(config->maxParticles, 120);
    EXPECT_EQ(config->duration, -1);
    EXPECT_FLOAT_EQ(config->particleLifespan, 0.75f);
    EXPECT_EQ(config->emitterType, EmitterType::Radius);
    EXPECT_FLOAT_EQ(config->speed, 42.5f);
    EXPECT_FLOAT_EQ(config->gravityy, -30);
    EXPECT_FLOAT_EQ(config->maxRadius, 80);
    EXPECT_FLOAT_EQ(config->rotatePerSecond, -45);
    EXPECT_FLOAT_EQ(config->startColor.r, 0.5f);
    // The word Variance may stand before the channel, as here, or after it, as in
    // finishColorAlphaVariance; both orders have to reach the variance colour.
    EXPECT_FLOAT_EQ(config->startColorVariance.g, 0.1f);
    EXPECT_FLOAT_EQ(config->finishColorVariance.a, 0.2f);
    EXPECT_FLOAT_EQ(config->finishColor.b, 0);
    EXPECT_FLOAT_EQ(config->finishColor.a, 1);  // absent keys keep their defaults
    EXPECT_EQ(config->blendFuncSource, 1);
    EXPECT_EQ(config->textureFileName, "spark.png");
}

TEST(ParticleConfig, RejectsDamagedDescriptions) {
    // Added to the rows that test another key, so that a missing pool size can't be the reason
    // they are refused. The pool of 2000000000 still fits a 32-bit int, so it takes a limit on the
    // count, not an overflow check, to refuse it.
    const std::string max = integer("maxParticles", "10");
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"not XML", "maxParticles = 10"},
        {"cut short", plist(max).substr(0, 60)},
        {"no dict", "<plist version=\"1.0\"><array/></plist>"},
        {"no maxParticles", plist(real("duration", "1"))},
        {"key without value", plist(max + "<key>speed</key>")},
        {"number that is not one", plist(max + real("speed", "fast"))},
        {"number with trailing text", plist(max + real("angle", "12deg"))},
        {"not finite", plist(max + real("angle", "nan"))},
        {"infinite", plist(max + real("speed", "-inf"))},
        {"beyond a double", plist(max + real("speed", "1e999"))},
        {"hexadecimal", plist(max + real("angle", "0x1p4"))},
        {"decimal comma", plist(max + real("angle", "1,5"))},
        {"absurd pool", plist(integer("maxParticles", "2000000000"))},
        {"negative pool", plist(integer("maxParticles", "-5"))},
        {"unknown emitter type", plist(max + integer("emitterType", "7"))},
        {"texture name not a string", plist(max + real("textureFileName", "3"))},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_FALSE(parseParticleConfig(c.text, &why)) << c.name;
        // A refusal must also give its reason. The string is new for each row, so an earlier
        // reason can't satisfy this.
        EXPECT_FALSE(why.empty()) << c.name;
    }
}

// Particles are emitted at maxParticles / lifespan a second, which keeps the pool just full: 60
// particles of 1 s give one a frame at 60 frames a second, 10 of 1 s one every six frames. Tests
// choose their numbers from this.
ParticleConfig steadyConfig(int maxParticles, float lifespan) {
    ParticleConfig c;
    c.maxParticles = maxParticles;
    c.particleLifespan = lifespan;
    c.startParticleSize = 4;
    c.textureFileName = "spark.png";
    return c;
}

class Particles : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so files written and diagnostics collected in
    // one test don't reach the next.
    test::TestDirector env_{{.viewSize = {1024, 768}, .pictures = {{"spark.png", {8, 8}}}}};
};

TEST_F(Particles, MissingOrDamagedFileGivesOneDiagnosticAndEmitsNothing) {
    env_.assets().write("damaged.plist", plist(integer("maxParticles", "10") + real("speed", "??")));
    env_.assets().write("cut.plist", plist(integer("maxParticles", "10")).substr(0, 50));
    for (const char* file : {"absent.plist", "damaged.plist", "cut.plist"}) {
        // Diagnostics pile up over the three files, so each is measured against the count before
        // it.
        const std::size_t before = env_.diagnostics().size();
        auto system = ParticleSystem::create(file);
        ASSERT_NE(system, nullptr) << file;
        EXPECT_EQ(env_.diagnostics().size(), before + 1) << file;
        EXPECT_NE(env_.diagnostics().back().find(file), std::string::npos);
        EXPECT_FALSE(system->isEmitting());
        // Neither a reset nor a long update may start a system whose file could not be used; it
        // stays an empty object that callers can still step.
        system->resetSystem();
        system->update(1.0f);
        EXPECT_EQ(system->particleCount(), 0);
        EXPECT_EQ(system->file(), file);
    }
}

TEST_F(Particles, FileIsReadFromTheAssetPack) {
    env_.assets().write("burst.plist", plist(integer("maxParticles", "6") + real("particleLifespan", "0.5") +
                                             real("duration", "0.1") + text("textureFileName", "spark.png")));
    auto system = ParticleSystem::create("burst.plist");
    EXPECT_TRUE(env_.diagnostics().empty());
    EXPECT_TRUE(system->isEmitting());
    system->update(0.1f);  // one particle every 0.5 / 6 s
    // The interval is about 0.083 s, so a step of 0.1 s passes one emission and the second would
    // be due only at about 0.167 s.
    EXPECT_EQ(system->particleCount(), 1);
    DrawList list;
    system->draw(list, system->nodeToWorld());
    ASSERT_EQ(list.commands().size(), 1u);
    EXPECT_EQ(list.commands()[0].quadCount, static_cast<std::uint32_t>(system->particleCount()));
    // Compares pointers: the command must use the very texture the cache returns for that name,
    // not a copy.
    EXPECT_EQ(list.commands()[0].texture, env_.director().textures().get("spark.png"));
}

TEST_F(Particles, EmbeddedPictureIsUsedWhenNoFileIsNamed) {
    // The 7 x 5 size differs from the fixture's 8 x 8 spark.png, so the size checks below show
    // which picture was drawn.
    const std::string picture = test::base64(test::gzip(test::emptyPng(7, 5)));
    env_.assets().write("embedded.plist", plist(integer("maxParticles", "6") + real("particleLifespan", "1") +
                                                text("textureImageData", picture)));
    // An exclamation mark is not in the base64 alphabet, so the picture data can't be decoded
    // although the plist around it is well formed.
    env_.assets().write("garbled.plist", plist(integer("maxParticles", "6") + real("particleLifespan", "1") +
                                               text("textureImageData", "H4sI!!not-base64")));
    auto system = ParticleSystem::create("embedded.plist");
    EXPECT_TRUE(env_.diagnostics().empty());
    system->update(0.5f);
    DrawList list;
    system->draw(list, Affine{});
    ASSERT_EQ(list.commands().size(), 1u);
    EXPECT_EQ(list.commands()[0].texture->width, 7);
    EXPECT_EQ(list.commands()[0].texture->height, 5);

    auto garbled = ParticleSystem::create("garbled.plist");
    EXPECT_EQ(env_.diagnostics().size(), 1u);
    garbled->update(0.5f);
    DrawList none;
    garbled->draw(none, Affine{});
    EXPECT_TRUE(none.commands().empty());  // no picture, nothing drawn
}

TEST_F(Particles, PoolNeverExceedsMaxParticles) {
    ParticleConfig config = steadyConfig(10, 1.0f);
    // Lives may now run from 0.1 s to 1.9 s. Those longer than the average outlast the emission
    // rate, so the pool would overfill without a cap.
    config.particleLifespanVariance = 0.9f;
    auto system = ParticleSystem::createWithConfig(config);
    int most = 0;
    for (int i = 0; i < 300; ++i) {
        system->update(kFrame);
        ASSERT_LE(system->particleCount(), 10);
        most = std::max(most, system->particleCount());
    }
    // Shows that the cap was actually reached; otherwise the upper bound in the loop could hold
    // for a system that emits too little.
    EXPECT_EQ(most, 10);
    // At ten particles a second, 100 s makes about 1000 due in a single update.
    system->update(100.0f);  // a long frame may not overfill it either
    EXPECT_LE(system->particleCount(), 10);
}

TEST_F(Particles, DurationEndsEmissionAndLiveParticlesFinish) {
    ParticleConfig config = steadyConfig(60, 1.0f);
    config.duration = 0.5f;
    auto system = ParticleSystem::createWithConfig(config);
    // 30 frames of 1/60 s are exactly the 0.5 s duration, so emission must be over by the last of
    // them.
    for (int i = 0; i < 30; ++i) system->update(kFrame);
    EXPECT_FALSE(system->isEmitting());
    const int live = system->particleCount();
    EXPECT_GT(live, 0);
    system->update(kFrame);
    // The count can be compared exactly because the oldest particle is only about half a second
    // old and none has died yet.
    EXPECT_EQ(system->particleCount(), live);  // no new ones
    // Together with the frame above this makes 61 frames after emission ended, just past the 1 s
    // life of the last particle.
    for (int i = 0; i < 60; ++i) system->update(kFrame);
    EXPECT_EQ(system->particleCount(), 0);

    system->resetSystem();
    EXPECT_TRUE(system->isEmitting());
    system->update(kFrame);
    EXPECT_GT(system->particleCount(), 0);
    system->stopSystem();
    EXPECT_FALSE(system->isEmitting());
}

TEST_F(Particles, AShareOfTheParticlesKeepsTheTimings) {
    // 60 particles of 1 s over a 0.5 s emission: a quarter of them, emitted a quarter as often,
    // over the same half second, and all gone by the same time.
    ParticleConfig config = steadyConfig(60, 1.0f);
    config.duration = 0.5f;
    struct Run {
        int most = 0;
        int emittingFrames = 0;
        int liveFrames = 0;
    };
    // Plays 120 frames, or 2 s. That outlasts the 0.5 s emission plus the 1 s life, so liveFrames
    // covers the whole burst and is not cut off by the end of the loop.
    const auto play = [&](float share) {
        auto system = ParticleSystem::createWithConfig(config);
        system->keepShareOfParticles(share);
        Run run;
        for (int i = 0; i < 120; ++i) {
            system->update(kFrame);
            run.most = std::max(run.most, system->particleCount());
            if (system->isEmitting()) ++run.emittingFrames;
            if (system->particleCount() > 0) ++run.liveFrames;
        }
        return run;
    };
    const Run full = play(1.0f), quarter = play(0.25f), least = play(0.0f);
    EXPECT_EQ(full.most, 30);  // half the pool in the half second
    // A quarter of the pool is 15 particles a second, or 7.5 in half a second, which must come out
    // as 8.
    EXPECT_EQ(quarter.most, 8);
    EXPECT_EQ(least.most, 1);  // never none: a burst still shows where it was
    // The emission ends when it did; the last particle dies at most one emission interval earlier.
    for (const auto& [run, intervalFrames] : {std::pair{quarter, 4}, std::pair{least, 60}}) {
        // The second number of each pair is the emission interval in frames: 15 particles a second
        // gives 4, a single particle of 1 s gives 60. The latter is longer than the whole
        // emission, so that particle can't wait a full interval to appear.
        EXPECT_EQ(run.emittingFrames, full.emittingFrames);
        EXPECT_LE(run.liveFrames, full.liveFrames + 1);
        EXPECT_GE(run.liveFrames, full.liveFrames - intervalFrames);
    }

    // A stopped system stays stopped, and emits the share once it is reset.
    auto stopped = ParticleSystem::createWithConfig(steadyConfig(40, 1.0f));
    stopped->stopSystem();
    // Changing the share must not restart emission as a side effect; only the reset below does.
    stopped->keepShareOfParticles(0.25f);
    EXPECT_FALSE(stopped->isEmitting());
    stopped->resetSystem();
    int most = 0;
    for (int i = 0; i < 120; ++i) {
        stopped->update(kFrame);
        most = std::max(most, stopped->particleCount());
    }
    // A quarter of 40. Two seconds of frames are enough to fill that pool, since its particles
    // live 1 s.
    EXPECT_EQ(most, 10);
}

Vec2 onlyQuadCentre(const ParticleSystem& system) {
    DrawList list;
    system.draw(list, system.nodeToWorld());
    // Four vertices mean exactly one particle; with more, the average below would be no particle's
    // position. The check is non-fatal because ASSERT macros can't be used in a function that
    // returns a value.
    EXPECT_EQ(list.vertices().size(), 4u);
    Vec2 sum;
    for (const Vertex& v : list.vertices()) sum = sum + Vec2{v.x, v.y};
    return sum * 0.25f;
}

// A failure is reported at these lines rather than at the caller, which is why a test that loops
// over cases adds a trace of its own.
void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
}

// A system of one particle a frame, without variance, emitting one and stopping; grouped at the origin,
// so its drawing shows where the particle is relative to the emitter.
std::unique_ptr<ParticleSystem> oneParticle(ParticleConfig config) {
    // The config has to emit 60 particles a second, such as 120 of 2 s, or the single step below
    // won't produce exactly one.
    auto system = ParticleSystem::createWithConfig(config);
    system->setPositionType(PositionType::Grouped);
    system->update(kFrame);
    // Stopping ends emission but leaves the live particle moving on later updates. Without it the
    // next frame would add a second quad.
    system->stopSystem();
    EXPECT_EQ(system->particleCount(), 1);
    return system;
}

// Gravity: the particle leaves at `speed` along `angle` (degrees) and `gravity` bends its path.
TEST_F(Particles, GravityEmitterThrowsParticlesAlongTheirAngle) {
    // The 2 s life keeps the particle alive through the one second of flight measured below.
    ParticleConfig config = steadyConfig(120, 2.0f);
    config.angle = 90;
    config.speed = 100;
    config.gravityx = 30;
    auto system = oneParticle(config);
    // The update that emits a particle doesn't also move it: one frame at speed 100 would already
    // put it about 1.7 away.
    expectNear(onlyQuadCentre(*system), {0, 0});
    for (int i = 0; i < 60; ++i) system->update(kFrame);
    const Vec2 at = onlyQuadCentre(*system);
    EXPECT_NEAR(at.y, 100, 1e-2);  // one second straight up
    // Stepping by frames instead of integrating exactly shifts the result by about 0.25 (30 / 2 /
    // 60), which the tolerance of 0.5 allows.
    EXPECT_NEAR(at.x, 15, 0.5);    // half of 30 t^2, stepped a frame at a time
}

// Radius: the particle circles the emitter, from maxRadius to minRadius over its life, turning
// rotatePerSecond degrees a second.
TEST_F(Particles, RadiusEmitterCirclesTheEmitterFromMaxToMinRadius) {
    ParticleConfig config = steadyConfig(120, 2.0f);
    config.emitterType = EmitterType::Radius;
    config.maxRadius = 80;
    config.minRadius = 20;
    config.rotatePerSecond = 90;
    auto system = oneParticle(config);
    // The system is grouped at the origin, so the quad's centre is the offset from the emitter,
    // and its length and direction are the radius and the angle in degrees.
    const auto radiusAndAngle = [&] {
        const Vec2 at = onlyQuadCentre(*system);
        return std::pair{std::hypot(at.x, at.y), std::atan2(at.y, at.x) * 180 / 3.14159265f};
    };
    const auto [startRadius, startAngle] = radiusAndAngle();
    EXPECT_NEAR(startRadius, 80, 1e-3);
    for (int i = 0; i < 60; ++i) system->update(kFrame);
    const auto [radius, angle] = radiusAndAngle();
    EXPECT_NEAR(radius, 50, 1e-2);  // half its life: half way from 80 to 20
    // Only the size of the turn is checked, not its direction. Subtracting atan2 angles gives that
    // size only while the path doesn't cross the cut at 180 degrees.
    EXPECT_NEAR(std::fabs(angle - startAngle), 90, 1e-2);
}

// One still particle is emitted at (100, 100); then the emitter moves by (50, 0) and its parent by (0, 30).
TEST_F(Particles, PositionTypeDecidesWhetherParticlesFollowTheEmitter) {
    // Free particles keep their place in the world. Relative ones ignore the emitter's own move
    // but follow its parent, 100 + 30 = 130 in y. Grouped ones follow both, reaching (100 + 50,
    // 100 + 30).
    const struct {
        PositionType type;
        Vec2 afterEmitterMoves, afterParentMoves;
    } cases[] = {
        {PositionType::Free, {100, 100}, {100, 100}},
        {PositionType::Relative, {100, 100}, {100, 130}},
        {PositionType::Grouped, {150, 100}, {150, 130}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Node parent;
        auto owned = ParticleSystem::createWithConfig(steadyConfig(60, 1.0f));
        // Type and position are set before the first update, since that update emits the particle
        // and fixes where it is born.
        owned->setPositionType(c.type);
        owned->setPosition(100, 100);
        // The parent owns the system from here on; the raw pointer is valid as long as the parent,
        // which lives to the end of the row.
        ParticleSystem* system = parent.add(std::move(owned));
        system->update(kFrame);
        system->stopSystem();
        ASSERT_EQ(system->particleCount(), 1);
        expectNear(onlyQuadCentre(*system), {100, 100});

        system->setPosition(150, 100);
        system->update(kFrame);
        expectNear(onlyQuadCentre(*system), c.afterEmitterMoves);
        parent.setPosition(0, 30);
        // No update runs between the parent's move and this drawing, so the parent's new position
        // has to take effect, or be cancelled out for Free, when the quads are drawn.
        expectNear(onlyQuadCentre(*system), c.afterParentMoves);
    }
}

}  // namespace
