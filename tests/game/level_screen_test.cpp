// The location select: pages of cards behind a navigation lock, choosing a bunch, home and the back
// key.
#include <gtest/gtest.h>

#include "menus/level_screen.h"
#include "menus/sub_level_screen.h"
#include "support/inside.h"
#include "support/select_screen_fixture.h"

namespace veldmoor::testing {
namespace {

// Opens the location select, steps the clock and compares the cards, arrows and globals with what
// each moment should show. Three timings run through the tests: input opens 2.0 s after creation,
// a card slides for 1.0 s with the second arrival 0.5 s later, and an arrow tap locks paging for
// 1.0 s. Choosing a card sets whichBunch, counted from zero, and leads to the level select after a
// short wait. A scene change shows one frame after it is asked for, so a frame is run before the
// screen name is read.
constexpr engine::Vec2 kLeft{327.68f, 384};
// The two resting places lie at 0.32 and 0.68 of the 1024 wide design area, mirrored about its
// centre.
constexpr engine::Vec2 kRight{696.32f, 384};
constexpr engine::Vec2 kCentre{512, 384};
// Off-screen places lie half a screen width beyond either edge: 0 - 512 and 1024 + 512.
constexpr engine::Vec2 kOffLeft{-512, 384};
constexpr engine::Vec2 kOffRight{1536, 384};
constexpr engine::Vec3 kFlat{0, 0, 0};
constexpr engine::Vec3 kTilted{35, 0, 35};

class LevelScreenTest : public SelectScreenTest {
protected:
    // Recordings are cleared before the scene is opened, so that what its creation asks of the
    // host stays readable.
    LevelScreen* open() {
        h().clearRecordings();
        h().openScene(LevelScreen::createScene());
        return screen();
    }
    // Opened and taking input, every card at rest.
    LevelScreen* openListening() {
        // The cards come to rest after 1.5 s, but input opens at 2.0 s, so the longer wait is the
        // one that counts.
        open();
        h().seconds(2.0);
        h().clearRecordings();
        return screen();
    }
    LevelScreen* screen() const { return h().screenAs<LevelScreen>(); }
    // Cards are numbered from 1 as in their file names, while the array starts at 0.
    engine::Sprite* card(int number) const { return inside(screen()).bunchCards[number - 1]; }
    // The arrow's position is in the screen's own coordinates and is used here as a touch point.
    // That matches while the screen is unscaled; on a squeezed screen the point has to be
    // converted first.
    void tapNext() { tapAt(inside(screen()).nextArrow->position()); }
    void tapPrev() { tapAt(inside(screen()).prevArrow->position()); }
    // The lock is visible as an action running on the background, which is otherwise still.
    bool locked() const { return inside(screen()).background->runningActionCount() > 0; }
    int movingCards() const {
        int n = 0;
        for (int k = 1; k <= 5; ++k) n += card(k)->runningActionCount() > 0 ? 1 : 0;
        return n;
    }
};

TEST_F(LevelScreenTest, BuildsPageOneAndAsksPlacementTwo) {
    LevelScreen* s = open();
    ASSERT_NE(s, nullptr);
    // Comparing the whole list also shows that creation makes no other host call.
    EXPECT_EQ(h().hostCalls(), std::vector<std::string>{"OnShowAd(2)"});
    EXPECT_EQ(inside(s).page, 1);
    EXPECT_EQ(inside(s).prevArrow->opacity(), 150);
    EXPECT_TRUE(inside(s).prevArrow->flipX());
    EXPECT_EQ(inside(s).nextArrow->opacity(), 255);
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(card(k)->zOrder(), k);

    const engine::ParticleSystem* particles = nullptr;
    for (const engine::Node* child : s->children())
        if (auto* p = dynamic_cast<const engine::ParticleSystem*>(child)) particles = p;
    ASSERT_NE(particles, nullptr);
    EXPECT_EQ(particles->file(), "BackgroundParticle.plist");
    EXPECT_EQ(particles->positionType(), engine::PositionType::Free);

    h().seconds(1.5);  // card 2 waits 0.5 s, then slides for 1.0 s
    EXPECT_TRUE(near(card(1)->position(), kLeft));
    EXPECT_TRUE(near(card(2)->position(), kRight));
    EXPECT_TRUE(near(card(2)->rotation3D(), kFlat));
    for (int k = 3; k <= 5; ++k) {
        // Cards of later pages wait off the right edge, already tilted, ready to turn flat as they
        // slide in.
        EXPECT_TRUE(near(card(k)->position(), kOffRight)) << k;
        EXPECT_TRUE(near(card(k)->rotation3D(), kTilted)) << k;
    }
}

TEST_F(LevelScreenTest, BuildsItsChildrenInOrder) {
    open();  // one frame has run: card 1 has taken its first step
    // One frame is 1/60 of the slide. The sine curve is fastest at its start, so card 1 has
    // already moved about 32 units, from 1536 to roughly 1504.
    const float card1x = sineOut(kOffRight.x, kLeft.x, 1.0 / 60);
    // The arrows, the home button and card 5 share z-order 5, so their sequence here rests on the
    // order in which they were added.
    expectChildren(screen(), {
                                 {"Level_bg.png", 0, kCentre},
                                 {"BackgroundParticle.plist", 0, kCentre},
                                 {"Bunch_1.png", 1, {card1x, kCentre.y}},
                                 {"Bunch_2.png", 2, kOffRight},
                                 {"Bunch_3.png", 3, kOffRight},
                                 {"Bunch_4.png", 4, kOffRight},
                                 {"LS_next.png", 5, {943.2917f, 365.03152f}},
                                 {"LS_home.png", 5, {60, 680}},
                                 {"LS_next.png", 5, {81, 365.03152f}},
                                 {"Bunch_5.png", 5, kOffRight},
                             });
    // Both arrows use the same picture, so the pointer tells which of the two entries is the
    // mirrored one.
    EXPECT_EQ(screen()->children()[8], inside(screen()).prevArrow);
    EXPECT_TRUE(near(card(5)->rotation3D(), kTilted));
    EXPECT_TRUE(near(inside(screen()).cardSlots[0], kLeft));
    EXPECT_TRUE(near(inside(screen()).cardSlots[1], kRight));
}

// Cards move and turn together in 1.0 s under sine ease-out; the later card waits 0.5 s first, and
// a card leaving goes off screen at the left place's height.
TEST_F(LevelScreenTest, CardsSlideUnderSineEaseOut) {
    struct Sample {
        int card;
        engine::Vec2 from, to;
        bool flattening;
        double fraction;  // of the slide, at the moment sampled
    };
    auto expectAt = [this](const Sample& s) {
        SCOPED_TRACE(s.card);
        EXPECT_NEAR(card(s.card)->position().x, sineOut(s.from.x, s.to.x, s.fraction), 0.05);
        EXPECT_NEAR(card(s.card)->position().y, sineOut(s.from.y, s.to.y, s.fraction), 0.05);
        // An arriving card turns from 35 to 0 and a leaving one from 0 to 35. Halfway through the
        // time, sine ease-out has covered about 0.707 of the way, which gives roughly 10.3 for the
        // first and 24.7 for the second.
        const float tilt = s.flattening ? sineOut(35, 0, s.fraction) : sineOut(0, 35, s.fraction);
        EXPECT_TRUE(near(card(s.card)->rotation3D(), {tilt, 0, tilt}));
    };

    open();
    // open() has already run one frame, so 29 more make 30, or 0.5 s.
    h().frames(29);  // 0.5 s after creation
    expectAt({1, kOffRight, kLeft, true, 0.5});
    // Card 2 is at fraction 0 because its wait ends at this very moment.
    expectAt({2, kOffRight, kRight, true, 0.0});
    h().frames(30);
    expectAt({1, kOffRight, kLeft, true, 1.0});
    expectAt({2, kOffRight, kRight, true, 0.5});

    // This brings the clock to 2.5 s, past the opening of input, so the tap below is taken.
    h().seconds(1.5);
    h().clearRecordings();
    tapNext();
    h().seconds(0.5);
    // The leaving cards start together without a wait, and so does the first arrival; card 4 alone
    // is held back.
    expectAt({1, kLeft, kOffLeft, false, 0.5});
    expectAt({2, kRight, kOffLeft, false, 0.5});
    expectAt({3, kOffRight, kLeft, true, 0.5});
    expectAt({4, kOffRight, kRight, true, 0.0});
}

TEST_F(LevelScreenTest, TheSqueezedScreenStillHitsWhereThingsAreDrawn) {
    // The flag is set before opening so that the screen is built squeezed.
    isIphone5 = true;
    openListening();
    EXPECT_FLOAT_EQ(screen()->scaleX(), 0.8f);
    EXPECT_FLOAT_EQ(screen()->scaleY(), 1.0f);
    const engine::Vec2 drawn = screen()->convertToWorldSpace(inside(screen()).nextArrow->position());
    // The drawn point must lie outside the arrow's unscaled box. Otherwise the tap would hit even
    // if the touch were never converted into the screen's coordinates, and the test would prove
    // nothing.
    ASSERT_FALSE(inside(screen()).nextArrow->boundingBox().contains(drawn));
    tapAt(drawn);
    EXPECT_EQ(inside(screen()).page, 2);
}

// Where every card rests and how the arrows look after each page change.
struct PageStep {
    bool next;
    int page;
    std::array<engine::Vec2, 5> cards;
    int nextOpacity;
    int prevOpacity;
};

TEST_F(LevelScreenTest, ArrowsPageThroughTheCards) {
    // Each step starts from the page the previous one left, so the order matters. Page 3 holds a
    // single card, which rests in the centre instead of on the left.
    const PageStep steps[] = {
        {true, 2, {kOffLeft, kOffLeft, kLeft, kRight, kOffRight}, 255, 255},
        {true, 3, {kOffLeft, kOffLeft, kOffLeft, kOffLeft, kCentre}, 150, 255},
        {false, 2, {kOffLeft, kOffLeft, kLeft, kRight, kOffRight}, 255, 255},
        {false, 1, {kLeft, kRight, kOffRight, kOffRight, kOffRight}, 255, 150},
    };
    openListening();
    for (const PageStep& step : steps) {
        SCOPED_TRACE(step.page);
        step.next ? tapNext() : tapPrev();
        // Long enough for the later card's 0.5 s wait and 1.0 s slide, and past the one-second
        // lock that would swallow the next tap.
        h().seconds(1.5);
        EXPECT_EQ(inside(screen()).page, step.page);
        for (int k = 1; k <= 5; ++k) {
            EXPECT_TRUE(near(card(k)->position(), step.cards[k - 1])) << "card " << k;
            // The expected rotation follows from the place: a card resting on screen is flat, one
            // parked outside is tilted.
            const bool onScreen = step.cards[k - 1].x > 0 && step.cards[k - 1].x < 1024;
            EXPECT_TRUE(near(card(k)->rotation3D(), onScreen ? kFlat : kTilted)) << "card " << k;
        }
        EXPECT_EQ(inside(screen()).nextArrow->opacity(), step.nextOpacity);
        EXPECT_EQ(inside(screen()).prevArrow->opacity(), step.prevOpacity);
    }
    EXPECT_EQ(clicks(), 4);
    EXPECT_EQ(choiceSounds(), 0);
}

TEST_F(LevelScreenTest, AnArrowAtTheEndClicksAndLocksButMovesNothing) {
    for (const bool atLastPage : {false, true}) {
        SCOPED_TRACE(atLastPage);
        openListening();
        // Two page changes lead from page 1 to page 3. Their clicks are cleared so that the count
        // below belongs to the tap under test.
        if (atLastPage) {
            tapNext();
            h().seconds(1.5);
            tapNext();
            h().seconds(1.5);
            h().clearRecordings();
        }
        const int page = inside(screen()).page;
        atLastPage ? tapNext() : tapPrev();
        EXPECT_EQ(clicks(), 1);
        // Checked before another frame runs: the tap itself starts the lock, even when there is no
        // page to turn to.
        EXPECT_TRUE(locked());
        h().frames(1);
        EXPECT_EQ(movingCards(), 0);
        EXPECT_EQ(inside(screen()).page, page);
    }
}

TEST_F(LevelScreenTest, TheLockIgnoresArrowsAndCardsForOneSecond) {
    openListening();
    tapNext();
    h().seconds(0.9);
    tapNext();                   // within the lock
    tapAt(card(3)->position());  // card 3 is sliding in under the lock
    EXPECT_EQ(inside(screen()).page, 2);
    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(choiceSounds(), 0);

    // With the 0.9 s before, this completes the one-second lock, and the very next tap is
    // accepted.
    h().seconds(0.1);
    EXPECT_FALSE(locked());
    tapNext();
    EXPECT_EQ(inside(screen()).page, 3);
}

TEST_F(LevelScreenTest, ATapOnAnArrowOrHomeNeverAlsoChoosesACard) {
    // Cards big enough to lie under the arrows and the home button.
    useOptions(selectScreenOptions({1024, 768}));
    openListening();
    // The test depends on these overlaps. At 1024 wide, card 2 spans x 184.32 to 1208.32 and
    // covers the next arrow at 943.29; without the overlap a single tap could never have met both.
    ASSERT_TRUE(card(2)->boundingBox().contains(inside(screen()).nextArrow->position()));
    ASSERT_TRUE(card(1)->boundingBox().contains(inside(screen()).cornerButton->position()));
    tapNext();
    EXPECT_EQ(inside(screen()).page, 2);
    h().seconds(1.5);
    // On page 2 it is card 3 that rests on the left and lies under the home button.
    tapAt(inside(screen()).cornerButton->position());
    h().frames(1);
    EXPECT_EQ(screenName(), "MainScreen");
    EXPECT_EQ(choiceSounds(), 0);
    EXPECT_EQ(whichBunch, 0);
}

TEST_F(LevelScreenTest, ACardCountsWhereItsBoxIsNow) {
    openListening();
    tapNext();
    h().seconds(1.0);  // the lock is over; card 4 is halfway in
    // Card 4 waited 0.5 s and is halfway through its slide, at about x = 942. That is almost
    // exactly above or below the next arrow at 943.29, hence the 120 units added to y for the
    // second tap.
    const engine::Vec2 card4 = card(4)->position();
    ASSERT_GT(card4.x, kRight.x + kCardSize.width / 2);
    tapAt(kRight);  // where card 4 will stand: nothing is there yet
    EXPECT_EQ(choiceSounds(), 0);
    tapAt({card4.x, card4.y + 120});  // on the card, above the next arrow

    EXPECT_EQ(choiceSounds(), 1);
    EXPECT_EQ(whichBunch, 3);
}

TEST_F(LevelScreenTest, Card3ChoosesBunch3AndOpensItsLevelSelect) {
    openListening();
    tapNext();
    h().seconds(1.5);
    h().clearRecordings();
    // On page 2 the left place belongs to card 3, which is bunch index 2.
    tapAt(kLeft);
    EXPECT_EQ(whichBunch, 2);
    EXPECT_EQ(choiceSounds(), 1);
    EXPECT_EQ(clicks(), 0);
    const engine::ParticleSystem* burst = burstOn(screen());
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->zOrder(), 50);
    EXPECT_TRUE(near(burst->position(), kLeft));

    // No more input reaches the screen: neither the back key nor another card.
    h().back();
    tapAt(kRight);
    // The two waits bracket the change of scene: not yet at 0.45 s, done by 0.55 s.
    h().seconds(0.45);
    EXPECT_EQ(screenName(), "LevelScreen");
    EXPECT_EQ(whichBunch, 2);
    h().seconds(0.1);
    ASSERT_EQ(screenName(), "SubLevelScreen");
    EXPECT_EQ(inside(h().screenAs<SubLevelScreen>()).levelThumbs[0]->file(), "Bunch_3_Thumb_1.png");
    EXPECT_EQ(count(h().hostCalls(), "OnShowAd(5)"), 1);
}

TEST_F(LevelScreenTest, TheBackKeyLeavesForTheMainMenuUntilACardIsChosen) {
    // Seconds after creation at which the back key is pressed, and whether an arrow was tapped
    // 0.3 s before (cards moving, lock running).
    struct Case {
        double at;
        bool duringMove;
        bool leaves;
    };
    // At 1.9 s the key is ignored and at 2.0 s it works. The third case presses it 0.3 s into a
    // page change, where arrows and cards are locked but the back key is not.
    for (const Case c : {Case{1.9, false, false}, Case{2.0, false, true}, Case{2.3, true, true}}) {
        SCOPED_TRACE(c.at);
        open();
        h().seconds(c.at - (c.duringMove ? 0.3 : 0.0));
        if (c.duringMove) {
            tapNext();
            h().seconds(0.3);
            ASSERT_TRUE(locked());
        }
        h().clearRecordings();
        h().back();
        h().frames(1);
        EXPECT_EQ(screenName(), c.leaves ? "MainScreen" : "LevelScreen");
        EXPECT_EQ(clicks(), 0);
    }
}

TEST_F(LevelScreenTest, HomeClicksAndLeavesAtOnce) {
    openListening();
    tapAt(inside(screen()).cornerButton->position());
    EXPECT_EQ(clicks(), 1);
    h().frames(1);
    EXPECT_EQ(screenName(), "MainScreen");
}

TEST_F(LevelScreenTest, ATouchEndWritesItsPosition) {
    openListening();
    // The touch ends away from where it began, and the single expected line shows that the end
    // point is written and the start is not.
    h().down(100, 50);
    h().up(12.5f, 700.25f);
    EXPECT_EQ(h().logLines(), std::vector<std::string>{"12.500000, 700.250000"});
}

}  // namespace
}  // namespace veldmoor::testing
