// The zoom gestures: which touches reach the screen (a gesture is never a tap), the pinch about the
// fingers' midpoint, panning with two fingers or one, the wheel, the pan drag and the zoom keys.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/pinch_zoom.h"
#include "engine/zoom_view.h"

namespace engine {
namespace {

using Verdict = PinchZoom::Verdict;

// The position inside the Touch stays at its default, because the tests pass the position to
// PinchZoom as a separate argument. The last field is true here and false for kMouse, and it is
// what separates a finger, which is held, from the mouse, which is answered with Now.
Touch finger(int id) { return Touch{id, {}, true}; }
const Touch kMouse{0, {}, false};

class PinchZoomTest : public ::testing::Test {
protected:
    std::shared_ptr<ZoomView> view = std::make_shared<ZoomView>();
    // Must stay declared after view: members are initialised in declaration order, and this one is
    // built from view.
    PinchZoom gesture{view};
};

// Replays each case step by step and compares the verdict after every call, so a wrong answer in
// the middle of a gesture shows up as well as one at its end.
TEST_F(PinchZoomTest, SaysWhatEachTouchIsForTheScreen) {
    struct Step {
        enum { Began, Moved, Ended, Cancelled } phase;
        Touch touch;
        Vec2 at;
        Verdict expected;
    };
    struct Case {
        std::string name;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"theMouseIsPassedOnAtOnce",
         {{Step::Began, kMouse, {10, 10}, Verdict::Now}, {Step::Ended, kMouse, {10, 10}, Verdict::Now}}},
        {"aFingerIsHeldThenATap",
         {{Step::Began, finger(1), {10, 10}, Verdict::Held}, {Step::Ended, finger(1), {11, 10}, Verdict::Tap}}},
        {"aFingerThatWandersAtZoomOneIsStillATap",
         {{Step::Began, finger(1), {10, 10}, Verdict::Held},
          {Step::Moved, finger(1), {200, 10}, Verdict::Held},
          {Step::Ended, finger(1), {200, 10}, Verdict::Tap}}},
        {"twoFingersAreAGestureBothOfThem",
         {{Step::Began, finger(1), {100, 100}, Verdict::Held},
          {Step::Began, finger(2), {200, 100}, Verdict::Gesture},
          {Step::Ended, finger(2), {200, 100}, Verdict::Gesture},
          {Step::Ended, finger(1), {100, 100}, Verdict::Gesture}}},
        {"aCancelledFingerIsForgotten",
         {{Step::Began, finger(1), {10, 10}, Verdict::Held},
          {Step::Cancelled, finger(1), {10, 10}, Verdict::Gesture},
          {Step::Ended, finger(1), {10, 10}, Verdict::Gesture}}},
        {"theMouseCancelledIsPassedOn", {{Step::Cancelled, kMouse, {10, 10}, Verdict::Now}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own view and gesture, so a finger left down or a zoom from one case
        // can't change the verdicts of the next. The fixture's pair is not used here.
        auto fresh = std::make_shared<ZoomView>();
        PinchZoom g(fresh);
        for (const Step& s : c.steps) {
            Verdict got = Verdict::Now;
            switch (s.phase) {
                case Step::Began: got = g.began(s.touch, s.at); break;
                case Step::Moved: got = g.moved(s.touch, s.at); break;
                case Step::Ended: got = g.ended(s.touch, s.at); break;
                case Step::Cancelled: got = g.cancelled(s.touch); break;
            }
            EXPECT_EQ(got, s.expected);
        }
        EXPECT_TRUE(fresh->isIdentity());  // none of these moved far enough to zoom
    }
}

TEST_F(PinchZoomTest, ATapReportsWhereItBegan) {
    gesture.began(finger(3), {40, 50});
    ASSERT_EQ(gesture.ended(finger(3), {45, 52}), Verdict::Tap);
    // The start is read after ended() has returned, so it has to outlive the touch. It is the
    // landing point (40, 50), not the point of lifting (45, 52).
    EXPECT_EQ(gesture.heldStart(), (Vec2{40, 50}));
}

TEST_F(PinchZoomTest, APinchZoomsAboutTheFingersMidpointAndFollowsItWhenTheyMoveTogether) {
    gesture.began(finger(1), {400, 300});
    gesture.began(finger(2), {500, 300});
    // Taken while the view is still at identity, this is the content point that the pinch has to
    // keep under the midpoint.
    const Vec2 under = view->toContent({450, 300});
    // The fingers move one at a time, so the gesture passes through an uneven state: the distance
    // goes 100, 150, 200 and the midpoint's x goes 450, 425, 450. The checks apply once both have
    // moved.
    gesture.moved(finger(1), {350, 300});
    gesture.moved(finger(2), {550, 300});  // twice the distance, same midpoint
    EXPECT_FLOAT_EQ(view->zoom(), 2);
    EXPECT_NEAR(view->toDrawn(under).x, 450, 1e-3);
    EXPECT_NEAR(view->toDrawn(under).y, 300, 1e-3);

    // After this first move the fingers are about 175 apart, and the second brings them back to
    // 200. The zoom must therefore return to 2, with no drift left from the step between.
    gesture.moved(finger(1), {380, 340});
    gesture.moved(finger(2), {580, 340});  // both 30 right and 40 up: a pan
    EXPECT_FLOAT_EQ(view->zoom(), 2);
    EXPECT_NEAR(view->toDrawn(under).x, 480, 1e-3);
    EXPECT_NEAR(view->toDrawn(under).y, 340, 1e-3);
}

// The finger left on the glass when the other lifts carries the zoom on from where it is.
TEST_F(PinchZoomTest, WhenOneFingerOfAPinchLiftsTheOtherPansAtTheZoomReached) {
    gesture.began(finger(1), {400, 300});
    gesture.began(finger(2), {500, 300});
    gesture.moved(finger(1), {350, 300});
    gesture.moved(finger(2), {550, 300});
    ASSERT_FLOAT_EQ(view->zoom(), 2);
    EXPECT_EQ(gesture.ended(finger(2), {550, 300}), Verdict::Gesture);
    // The anchor is taken again at the remaining finger, 100 to the left of the old midpoint. If
    // the pan still measured from the midpoint, the picture would jump on the next move.
    const Vec2 under = view->toContent({350, 300});
    EXPECT_EQ(gesture.moved(finger(1), {330, 320}), Verdict::Gesture);
    EXPECT_FLOAT_EQ(view->zoom(), 2);
    EXPECT_NEAR(view->toDrawn(under).x, 330, 1e-3);
    EXPECT_NEAR(view->toDrawn(under).y, 320, 1e-3);
}

TEST_F(PinchZoomTest, OneFingerDragsOnlyAZoomedPictureAndThenIsNoTap) {
    // The picture has to be zoomed first, since at zoom one a single finger stays Held however far
    // it wanders.
    view->zoomAbout({512, 384}, 2);
    const Vec2 before = view->offset();
    gesture.began(finger(1), {500, 400});
    EXPECT_EQ(gesture.moved(finger(1), {505, 400}), Verdict::Held);  // within the slop
    EXPECT_EQ(view->offset(), before);
    // Once the slop is passed, the offset moves by the whole distance since landing, 560 - 500 =
    // 60 and 430 - 400 = 30. The 5 held back by the earlier move are not lost.
    EXPECT_EQ(gesture.moved(finger(1), {560, 430}), Verdict::Gesture);
    // The content under the finger where it landed stays under it.
    EXPECT_FLOAT_EQ(view->offset().x, before.x + 60);
    EXPECT_FLOAT_EQ(view->offset().y, before.y + 30);
    EXPECT_EQ(gesture.ended(finger(1), {560, 430}), Verdict::Gesture);
}

TEST_F(PinchZoomTest, WheelPanAndKeys) {
    gesture.wheel({256, 192}, 1);
    EXPECT_FLOAT_EQ(view->zoom(), PinchZoom::kWheelStep);
    EXPECT_NEAR(view->toContent({256, 192}).x, 256, 1e-3);  // the wheel zooms about the pointer
    EXPECT_NEAR(view->toContent({256, 192}).y, 192, 1e-3);
    // One step in and four out would end below one, so this checks that zooming out stops at one
    // and that the offset returns to zero with it.
    gesture.wheel({256, 192}, -4);
    EXPECT_TRUE(view->isIdentity());

    EXPECT_TRUE(gesture.key(kKeyZoomIn));
    EXPECT_TRUE(gesture.key(kKeyZoomIn));
    EXPECT_FLOAT_EQ(view->zoom(), PinchZoom::kWheelStep * PinchZoom::kWheelStep);
    const Vec2 centre = view->toContent({512, 384});
    EXPECT_NEAR(centre.x, 512, 1e-3);  // the keys zoom about the centre
    EXPECT_NEAR(centre.y, 384, 1e-3);
    gesture.pan({0, 0}, {-20, 10});
    // Dragging the picture left by 20 brings content from further right to the centre. A drag is
    // in drawn units, so it is divided by the zoom to get the shift in content.
    EXPECT_NEAR(view->toContent({512, 384}).x, 512 + 20 / view->zoom(), 1e-3);
    EXPECT_NEAR(view->toContent({512, 384}).y, 384 - 10 / view->zoom(), 1e-3);
    EXPECT_TRUE(gesture.key(kKeyZoomOut));
    EXPECT_FLOAT_EQ(view->zoom(), PinchZoom::kWheelStep);
    EXPECT_TRUE(gesture.key(kKeyZoomReset));
    EXPECT_TRUE(view->isIdentity());
    EXPECT_FALSE(gesture.key('a'));
    // An endless step count is ignored and leaves the view as it was, instead of spreading an
    // infinite value into zoom and offset.
    gesture.wheel({0, 0}, std::numeric_limits<float>::infinity());
    EXPECT_TRUE(view->isIdentity());
}

TEST_F(PinchZoomTest, AResetGoesBackToOneAndForgetsTheFingersDown) {
    gesture.began(finger(1), {400, 300});
    gesture.began(finger(2), {500, 300});
    gesture.moved(finger(2), {600, 300});
    ASSERT_GT(view->zoom(), 1);
    gesture.reset();
    EXPECT_TRUE(view->isIdentity());
    // Both fingers are still on the glass, but after the reset their moves change nothing and
    // their lifting counts as part of a gesture.
    EXPECT_EQ(gesture.moved(finger(2), {700, 300}), Verdict::Gesture);
    EXPECT_TRUE(view->isIdentity());
    EXPECT_EQ(gesture.ended(finger(1), {400, 300}), Verdict::Gesture);  // never a tap
}

}  // namespace
}  // namespace engine
