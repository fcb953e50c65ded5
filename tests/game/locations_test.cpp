// What sets the five locations apart: the first location's tutorial, ad request and log lines, the
// half-size refill of the second, and the moved menu button of the fourth on a squeezed layer.
#include <gtest/gtest.h>

#include "engine/particles.h"
#include "playarea/playarea.h"
#include "support/inside.h"
#include "support/playarea_fixture.h"

namespace veldmoor::testing {
namespace {

using PlayareaVariants = PlayareaTest;

// Opens the play area with chosen bunch and level indexes and checks the behaviour that depends on
// them, mostly by running the same steps over several locations and expecting one to differ.
// Indexes count from zero, so the second bunch is 1 and the fourth is 3. The stored first-start
// value carries over from one opening to the next, and host calls add up until they are cleared,
// so the order of openings matters.
int sparkleCount(const Playarea* area) {
    int n = 0;
    for (engine::Node* child : area->children())
        if (dynamic_cast<engine::ParticleSystem*>(child) && child->zOrder() == Playarea::kHintSparkleZ) ++n;
    return n;
}

TEST_F(PlayareaVariants, TheFirstStartTutorialShowsOnceEver) {
    open(0, 0);
    auto* first = h().screenAs<Playarea>();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(inside(first).tipsPicture, nullptr);
    EXPECT_EQ(inside(first).tipsPicture->file(), "playtips.png");
    EXPECT_TRUE(inside(first).tipsPicture->visible());
    EXPECT_EQ(sparkleCount(first), 1);
    // Showing the tutorial stores 0 under this key; the second opening below then builds neither
    // picture nor sparkle.
    EXPECT_EQ(h().storeInt("firststart"), 0);
    EXPECT_EQ(count(h().hostCalls(), "OnShowAd(8)"), 1);
    // It starts leaning at the centre, slides to its rest in 1.0 s, straightens in 0.5 s and hides 3.0 s
    // later.
    EXPECT_GT(inside(first).tipsPicture->position().y, 192.0f);
    EXPECT_FLOAT_EQ(inside(first).tipsPicture->skewX(), 10.0f);
    // The slide has ended and half of the 0.5 s straightening is done, so the skew is about 5 of
    // the original 10. One frame changes it by a third, which the tolerance covers.
    h().seconds(1.25);
    EXPECT_EQ(inside(first).tipsPicture->position(), (engine::Vec2{512, 192}));
    EXPECT_NEAR(inside(first).tipsPicture->skewX(), 5.0f, 0.5f);
    // Now 1.6 s in, just past the end of the straightening at 1.5 s.
    h().seconds(0.35);
    EXPECT_EQ(inside(first).tipsPicture->position(), (engine::Vec2{512, 192}));
    EXPECT_FLOAT_EQ(inside(first).tipsPicture->skewX(), 0.0f);
    // Brings the clock to 4.6 s, past the hiding at 4.5 s.
    h().seconds(3.0);
    EXPECT_FALSE(inside(first).tipsPicture->visible());

    open(0, 0);
    auto* again = h().screenAs<Playarea>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(inside(again).tipsPicture, nullptr);
    EXPECT_EQ(sparkleCount(again), 0);
    // The count includes the first opening, so the ad is asked for again even though the tutorial
    // is not shown.
    EXPECT_EQ(count(h().hostCalls(), "OnShowAd(8)"), 2);
}

TEST_F(PlayareaVariants, TheFirstTouchHidesTheTutorial) {
    open(0, 0);
    // At 2.0 s the picture has straightened and is not yet due to hide, so its disappearance below
    // comes from the touch.
    h().seconds(2.0);
    auto* first = h().screenAs<Playarea>();
    ASSERT_TRUE(inside(first).tipsPicture->visible());
    tapObject(1);
    EXPECT_FALSE(inside(first).tipsPicture->visible());
    // The touch that hides the tutorial is not used up by it and still finds the object.
    EXPECT_EQ(inside(first).foundCount, 1);
}

TEST_F(PlayareaVariants, OnlyTheFirstLevelOfTheFirstBunchAsksForAnAd) {
    struct Case {
        int bunch, level;
        bool asks;
    };
    const Case cases[] = {{0, 0, true}, {0, 1, false}, {1, 0, false}, {2, 0, false}, {3, 0, false}, {4, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "bunch " << c.bunch << " level " << c.level);
        open(c.bunch, c.level);
        EXPECT_EQ(count(h().hostCalls(), "OnShowAd(8)"), c.asks ? 1 : 0);
        // Each case expects a count of its own, so calls must not carry over.
        h().clearRecordings();
    }
}

TEST_F(PlayareaVariants, OtherBunchesLeaveTheFirstStartKeyAlone) {
    for (int b = 1; b < 5; ++b) {
        open(b, 0);
        EXPECT_EQ(sparkleCount(area()), 0);
    }
    // An empty result means that the key was never written, which differs from a stored 0.
    EXPECT_FALSE(h().storeInt("firststart").has_value());
}

TEST_F(PlayareaVariants, OnlyTheFirstBunchLogsItsLevelChoice) {
    struct Case {
        int bunch, level;
        bool logs;
    };
    const Case cases[] = {{0, 0, true}, {0, 1, true}, {0, 2, false}, {1, 0, false}, {4, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "bunch " << c.bunch << " level " << c.level);
        // The lines are written while the level opens, so clearing has to come before it.
        h().clearRecordings();
        open(c.bunch, c.level);
        const auto& lines = h().logLines();
        // The text must match exactly: the bunch line has a space before its number and the level
        // line has none.
        EXPECT_EQ(count(lines, "wichBunch " + std::to_string(c.bunch)), c.logs ? 1 : 0);
        EXPECT_EQ(count(lines, "wichLevel" + std::to_string(c.level)), c.logs ? 1 : 0);
    }
}

TEST_F(PlayareaVariants, RefilledPanelPicturesGrowToHalfSizeOnlyInTheSecondBunch) {
    for (int b = 0; b < 5; ++b) {
        SCOPED_TRACE(b);
        openPlaying(b, 6);
        // Finding the first five objects makes the panel refill with pictures 6 to 10, while the
        // found ones shrink to nothing.
        findObjects(1, 5);
        h().seconds(1.5);
        const float expected = b == 1 ? 0.5f : 1.0f;
        for (int j = 6; j <= 10; ++j) EXPECT_FLOAT_EQ(inside(area()).Panel_obj[j]->scaleX(), expected) << j;
        EXPECT_FLOAT_EQ(inside(area()).Panel_obj[1]->scaleX(), 0.0f);
    }
}

TEST_F(PlayareaVariants, OnASqueezedLayerTheFourthBunchMovesItsMenuButton) {
    isIphone5 = true;
    for (int b = 0; b < 5; ++b) {
        SCOPED_TRACE(b);
        openPlaying(b, 3);
        Playarea* a = area();
        EXPECT_FLOAT_EQ(a->scaleX(), 0.8f);
        EXPECT_FLOAT_EQ(a->scaleY(), 1.0f);
        // The background is stretched to undo the squeeze: 0.8 * 1.25 = 1.
        EXPECT_FLOAT_EQ(inside(a).background->scaleX(), 1.25f);
        // In the fourth bunch the button stands at x = -72.25 in the layer's coordinates, left of
        // the layer's own origin.
        EXPECT_FLOAT_EQ(inside(a).menuButton->position().x, b == 3 ? 57.75f - 130.0f : 57.75f);
    }
    // The fourth bunch's button takes taps where it now stands.
    h().clearRecordings();
    tapNode(inside(area()).menuButton);
    h().frames(1);
    EXPECT_TRUE(traced("scene: LevelScreen"));
}

TEST_F(PlayareaVariants, TapsOnASqueezedLayerStillFindObjects) {
    isIphone5 = true;
    openPlaying(2, 5);
    tapObject(4);
    EXPECT_EQ(inside(area()).foundCount, 1);
}

}  // namespace
}  // namespace veldmoor::testing
