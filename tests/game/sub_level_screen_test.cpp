// The level select: thumbnails of the chosen bunch on two pages, arrows behind a navigation lock that
// thumbnails ignore, choosing a level, back and the back key.
#include <gtest/gtest.h>

#include <cstdio>
#include "menus/sub_level_screen.h"
#include "support/inside.h"
#include "support/select_screen_fixture.h"

namespace veldmoor::testing {
namespace {

// Slot centres in design points: three thumbnails on the upper row, two on the lower. Both pages
// share them, so index p holds thumbnail p + 1 on page one and p + 6 on page two.
constexpr std::array<engine::Vec2, 5> kPlaces{{
    {234.45782f, 536.749f},
    {514.9963f, 536.749f},
    {796.53314f, 536.749f},
    {384.2115f, 239.23846f},
    {661.7549f, 239.23846f},
}};

class SubLevelScreenTest : public SelectScreenTest {
protected:
    // Clears the recordings before the scene is built, so what the screen logs and asks of the
    // host while opening stays readable. One frame has run on return, so the fly-in has already
    // taken a step.
    SubLevelScreen* open(int bunch = 0) {
        whichBunch = bunch;
        h().clearRecordings();
        h().openScene(SubLevelScreen::createScene());
        return screen();
    }
    // Waits out the fly-in and the delay before input is taken, then drops the opening's
    // recordings so that click and sound counts start from zero.
    SubLevelScreen* openListening(int bunch = 0) {
        open(bunch);
        h().seconds(2.0);
        h().clearRecordings();
        return screen();
    }
    SubLevelScreen* screen() const { return h().screenAs<SubLevelScreen>(); }
    // Takes the number as printed in the file name, 1 to 10; the array behind it is zero-based.
    engine::Sprite* thumb(int number) const { return inside(screen()).levelThumbs[number - 1]; }
    // The navigation lock is an action running on the background, so it ends when that action
    // does.
    bool locked() const { return inside(screen()).background->runningActionCount() > 0; }
    int movingThumbs() const {
        int n = 0;
        for (int k = 1; k <= 10; ++k) n += thumb(k)->runningActionCount() > 0 ? 1 : 0;
        return n;
    }
    // Thumbnails first..first+4 on their places, flat and unmirrored.
    void expectOnPlaces(int first) const {
        for (int p = 0; p < 5; ++p) {
            const engine::Sprite* t = thumb(first + p);
            EXPECT_TRUE(near(t->position(), kPlaces[p])) << "thumbnail " << first + p;
            EXPECT_TRUE(near(t->rotation3D(), {0, 0, 0})) << "thumbnail " << first + p;
            EXPECT_EQ(t->scaleX(), 1.0f);
        }
    }
    // Thumbnails first..first+4 away to one side, turned and mirrored.
    void expectAway(int first, bool left) const {
        for (int p = 0; p < 5; ++p) {
            const engine::Sprite* t = thumb(first + p);
            // A page leaves by 1000 points sideways and 200 down. For place 0 going left, 234.46
            // becomes -765.54 and 536.75 becomes 336.75.
            const engine::Vec2 at{kPlaces[p].x + (left ? -1000.0f : 1000.0f), kPlaces[p].y - 200};
            EXPECT_TRUE(near(t->position(), at)) << "thumbnail " << first + p;
            EXPECT_TRUE(near(t->rotation3D(), {0, left ? -50.0f : 50.0f, 0})) << "thumbnail " << first + p;
            EXPECT_EQ(t->scaleX(), -1.0f);
        }
    }
};

TEST_F(SubLevelScreenTest, AsksPlacementThreeToSevenByBunch) {
    for (int bunch = 0; bunch < 5; ++bunch) {
        open(bunch);
        // Comparing the whole list also proves that opening makes no other host call. Bunch 0
        // gives OnShowAd(3), bunch 4 gives OnShowAd(7).
        EXPECT_EQ(h().hostCalls(), std::vector<std::string>{"OnShowAd(" + std::to_string(bunch + 3) + ")"});
        EXPECT_EQ(thumb(10)->file(), "Bunch_" + std::to_string(bunch + 1) + "_Thumb_10.png");
    }
}

TEST_F(SubLevelScreenTest, FliesThePageInAndLogsTheFivePlaces) {
    open(1);
    std::vector<std::string> expected;
    for (const engine::Vec2 p : kPlaces) {
        char line[64];
        std::snprintf(line, sizeof line, "%f,%f", p.x, p.y);
        expected.push_back(line);
    }
    // Stops the test before the iterator range below could run past the end of a shorter log.
    ASSERT_GE(h().logLines().size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(h().logLines().begin(), h().logLines().begin() + 5), expected);
    EXPECT_FALSE(inside(screen()).prevArrow->visible());
    EXPECT_TRUE(inside(screen()).prevArrow->flipX());
    EXPECT_TRUE(inside(screen()).nextArrow->visible());
    h().seconds(1.0);
    expectOnPlaces(1);
    // The second page waits off to the right, already turned and mirrored, until an arrow brings
    // it in.
    for (int n = 6; n <= 10; ++n) {
        EXPECT_TRUE(near(thumb(n)->position(), {1536, 0})) << n;
        EXPECT_TRUE(near(thumb(n)->rotation3D(), {0, 50, 0})) << n;
        EXPECT_EQ(thumb(n)->scaleX(), -1.0f);
    }
}

TEST_F(SubLevelScreenTest, BuildsItsChildrenInOrder) {
    open(3);  // one frame has run: thumbnails 1 to 5 have taken their first step
    std::vector<BuiltChild> expected{{"Level_bg.png", 0, {512, 384}}, {"BackgroundParticle.plist", 0, {512, 384}}};
    for (int n = 1; n <= 10; ++n) {
        const std::string file = "Bunch_4_Thumb_" + std::to_string(n) + ".png";
        if (n > 5) {
            expected.push_back({file, 0, {1536, 0}});
            continue;
        }
        const engine::Vec2 place = kPlaces[n - 1];
        // One frame of the 1.0 s flight. Thumbnails 1 to 5 start at x 1536, 200 below their
        // places, and are compared after exactly this step.
        const double step = 1.0 / 60;
        expected.push_back({file, 0, {sineOut(1536, place.x, step), sineOut(place.y - 200, place.y, step)}});
    }
    expected.push_back({"LS_next.png", 5, {943.2917f, 365.03152f}});
    expected.push_back({"LS_next.png", 5, {81, 365.03152f}});
    expected.push_back({"Back.png", 5, {60, 680}});
    expectChildren(screen(), expected);
    // Both arrows use the same picture, so the index tells them apart: background 0, particles 1,
    // thumbnails 2 to 11, next 12, previous 13, corner button 14.
    EXPECT_EQ(screen()->children()[13], inside(screen()).prevArrow);
    EXPECT_EQ(screen()->children()[14], inside(screen()).cornerButton);
    for (int p = 0; p < 5; ++p) EXPECT_TRUE(near(inside(screen()).cardSlots[p], kPlaces[p]));
}

// A thumbnail's move, turn and scale run together under sine ease-out: 1.0 s to fly in, 0.7 s to
// turn the page.
TEST_F(SubLevelScreenTest, ThumbnailsMoveTurnAndScaleUnderSineEaseOut) {
    struct Sample {
        int thumb;
        engine::Vec2 from, to;
        float turnFrom, turnTo;  // about the y axis
        float scaleFrom, scaleTo;
    };
    // Samples at half the duration, where sine ease-out has covered sin(45°), about 0.707 of the
    // way, and a linear move would show up. Thumbnail 1 flying in should be near x 1536 - 0.707 *
    // 1301.5 = 615.7, with scaleX near 0.414.
    auto expectHalfway = [this](const Sample& s) {
        SCOPED_TRACE(s.thumb);
        const engine::Sprite* t = thumb(s.thumb);
        EXPECT_NEAR(t->position().x, sineOut(s.from.x, s.to.x, 0.5), 0.05);
        EXPECT_NEAR(t->position().y, sineOut(s.from.y, s.to.y, 0.5), 0.05);
        EXPECT_TRUE(near(t->rotation3D(), {0, sineOut(s.turnFrom, s.turnTo, 0.5), 0}));
        EXPECT_NEAR(t->scaleX(), sineOut(s.scaleFrom, s.scaleTo, 0.5), 0.001);
        EXPECT_EQ(t->scaleY(), 1.0f);
    };
    const engine::Vec2 p1 = kPlaces[0], p4 = kPlaces[3];

    open();
    // Opening already ran one frame, so 29 more make 30, or 0.5 s at 60 frames a second.
    h().frames(29);  // 0.5 s after creation
    expectHalfway({1, {1536, p1.y - 200}, p1, 50, 0, -1, 1});
    expectHalfway({4, {1536, p4.y - 200}, p4, 50, 0, -1, 1});

    h().seconds(1.5);
    tapAt(inside(screen()).nextArrow->position());
    // Half of the 0.7 s page turn: 21 / 60 = 0.35.
    h().frames(21);  // 0.35 s
    expectHalfway({1, p1, {p1.x - 1000, p1.y - 200}, 0, -50, 1, -1});
    expectHalfway({6, {1536, 0}, p1, 50, 0, -1, 1});

    // Completes one second since the tap, by which time the turn is over and the lock has let go;
    // an earlier tap on the arrow would be ignored.
    h().seconds(0.65);
    tapAt(inside(screen()).prevArrow->position());
    h().frames(21);
    expectHalfway({6, p1, {p1.x + 1000, p1.y - 200}, 0, 50, 1, -1});
    // Page one returns from the left, where the previous turn left it, so its turn starts at -50
    // and not at the 50 of the first fly-in.
    expectHalfway({4, {p4.x - 1000, p4.y - 200}, p4, -50, 0, -1, 1});
}

TEST_F(SubLevelScreenTest, TheSqueezedScreenStillHitsWhereThingsAreDrawn) {
    isIphone5 = true;
    openListening();
    EXPECT_FLOAT_EQ(screen()->scaleX(), 0.8f);
    EXPECT_FLOAT_EQ(screen()->scaleY(), 1.0f);
    // Near thumbnail 3's left edge as drawn: the layer scales about the design area's centre.
    const engine::Vec2 nearLeftEdge{thumb(3)->position().x - kThumbSize.width / 2 + 5, thumb(3)->position().y};
    const engine::Vec2 drawn = screen()->convertToWorldSpace(nearLeftEdge);
    // Guards the test itself: the point must lie outside the unscaled box, or a hit test that
    // ignored the layer's scale would pass too.
    ASSERT_FALSE(thumb(3)->boundingBox().contains(drawn));
    tapAt(drawn);
    // Levels are stored from zero, so thumbnail 3 is level 2.
    EXPECT_EQ(whichLevel, 2);
}

TEST_F(SubLevelScreenTest, ArrowsTurnThePageBothWays) {
    openListening();
    tapAt(inside(screen()).nextArrow->position());
    h().seconds(0.7);
    EXPECT_EQ(inside(screen()).page, 2);
    expectOnPlaces(6);
    expectAway(1, true);
    EXPECT_FALSE(inside(screen()).nextArrow->visible());
    EXPECT_TRUE(inside(screen()).prevArrow->visible());

    // The turn is finished after 0.7 s but the lock lasts longer, so the second tap needs this
    // extra wait.
    h().seconds(0.4);
    tapAt(inside(screen()).prevArrow->position());
    h().seconds(0.7);
    EXPECT_EQ(inside(screen()).page, 1);
    expectOnPlaces(1);
    // After a round trip page two rests 1000 to the right of its places, not at the common point
    // (1536, 0) where it was built.
    expectAway(6, false);
    EXPECT_TRUE(inside(screen()).nextArrow->visible());
    EXPECT_FALSE(inside(screen()).prevArrow->visible());
    EXPECT_EQ(clicks(), 2);
}

TEST_F(SubLevelScreenTest, AHiddenArrowStillClicksAndLocksButTurnsNothing) {
    for (const bool onPageTwo : {false, true}) {
        SCOPED_TRACE(onPageTwo);
        // Each pass builds a new screen, which starts on page one with the next arrow shown.
        openListening();
        if (onPageTwo) {
            tapAt(inside(screen()).nextArrow->position());
            h().seconds(1.0);
            h().clearRecordings();
        }
        engine::Sprite* hidden = onPageTwo ? inside(screen()).nextArrow : inside(screen()).prevArrow;
        ASSERT_FALSE(hidden->visible());
        tapAt(hidden->position());
        EXPECT_EQ(clicks(), 1);
        EXPECT_TRUE(locked());
        // Gives a wrongly started turn a frame to show itself before the thumbnails are checked
        // for movement.
        h().frames(1);
        EXPECT_EQ(movingThumbs(), 0);
        EXPECT_EQ(inside(screen()).page, onPageTwo ? 2 : 1);
    }
}

TEST_F(SubLevelScreenTest, TheLockHoldsArrowsAndBackButNotThumbnails) {
    openListening(2);
    tapAt(inside(screen()).nextArrow->position());
    h().seconds(0.3);
    tapAt(inside(screen()).prevArrow->position());
    tapAt(inside(screen()).cornerButton->position());
    // A scene change takes effect on a frame, so without this step the screen name would prove
    // nothing.
    h().frames(1);
    EXPECT_EQ(inside(screen()).page, 2);
    EXPECT_EQ(screenName(), "SubLevelScreen");
    // The one click belongs to the next arrow; the two locked taps make no sound.
    EXPECT_EQ(clicks(), 1);

    // Thumbnail 7 is in flight to place 2: it counts where it is now, not where it goes.
    const engine::Vec2 now = thumb(7)->position();
    // Makes sure the tapped point is more than a thumbnail's width from place 2, so a hit there
    // can't come from the destination.
    ASSERT_GT(std::abs(now.x - kPlaces[1].x), kThumbSize.width);
    tapAt(now);
    EXPECT_EQ(whichLevel, 6);
    EXPECT_EQ(choiceSounds(), 1);
    const engine::ParticleSystem* burst = burstOn(screen());
    ASSERT_NE(burst, nullptr);
    // Draws the burst above the arrows and the corner button, which sit at 5.
    EXPECT_EQ(burst->zOrder(), 50);
}

TEST_F(SubLevelScreenTest, Thumbnail7OpensLevel7OfTheBunchHalfASecondLater) {
    openListening(2);
    tapAt(inside(screen()).nextArrow->position());
    h().seconds(1.0);
    h().clearRecordings();
    tapAt(kPlaces[1]);
    EXPECT_EQ(whichLevel, 6);
    h().back();  // nothing reaches the screen after a choice
    // Brackets the delay: still here at 0.45 s, gone by 0.55 s.
    h().seconds(0.45);
    EXPECT_EQ(screenName(), "SubLevelScreen");
    h().seconds(0.1);
    EXPECT_EQ(screenName(), "Playarea_HotelMystery_3");
    EXPECT_EQ(whichLevel, 6);
}

TEST_F(SubLevelScreenTest, ShowViewDoesNothingForABunchOutOfRange) {
    openListening();
    // The first index past the last bunch, set after the screen was built with a valid one, so
    // only ShowView sees it.
    whichBunch = kBunchCount;
    screen()->ShowView();
    h().frames(1);
    EXPECT_EQ(screenName(), "SubLevelScreen");
}

TEST_F(SubLevelScreenTest, BackAndTheBackKeyLeaveForTheLocationSelect) {
    openListening();
    tapAt(inside(screen()).cornerButton->position());
    EXPECT_EQ(clicks(), 1);
    h().frames(1);
    EXPECT_EQ(screenName(), "LevelScreen");

    // The back key, also while the page turns and the lock runs; no sound.
    openListening();
    tapAt(inside(screen()).nextArrow->position());
    h().seconds(0.2);
    // Drops the arrow's own click, so the zero below speaks for the back key alone.
    h().clearRecordings();
    h().back();
    h().frames(1);
    EXPECT_EQ(screenName(), "LevelScreen");
    EXPECT_EQ(clicks(), 0);
}

}  // namespace
}  // namespace veldmoor::testing
