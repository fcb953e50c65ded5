// Zooming the play area's picture: a tap finds what is drawn under it, a pinch finds nothing, the HUD
// never moves, a find flies from where it was drawn to its unzoomed slot, and popups bring zoom 1 back.
#include <gtest/gtest.h>

#include <optional>

#include "engine/label.h"
#include "engine/particles.h"
#include "engine/pinch_zoom.h"
#include "support/inside.h"
#include "support/playarea_fixture.h"

namespace veldmoor::testing {
namespace {

using engine::TouchPhase;
using engine::Vec2;

constexpr Vec2 kCentre{512, 384};

class PlayareaZoom : public PlayareaTest {
protected:
    // Two fingers either side of `at`, spread to twice their distance: zoom 2 about `at`.
    void pinchToTwiceAbout(Vec2 at) {
        h().finger(TouchPhase::Began, 1, at.x - 50, at.y);
        h().finger(TouchPhase::Began, 2, at.x + 50, at.y);
        h().finger(TouchPhase::Moved, 1, at.x - 100, at.y);
        h().finger(TouchPhase::Moved, 2, at.x + 100, at.y);
        h().finger(TouchPhase::Ended, 1, at.x - 100, at.y);
        h().finger(TouchPhase::Ended, 2, at.x + 100, at.y);
    }
    float zoom() const { return inside(area()).background->boundingBox().width() / 1024.0f; }
    // The first object that, at zoom 2 about the centre, is drawn above the panel, and whose own
    // place then shows no object at all.
    std::optional<int> objectThatMoves() const {
        for (int k = 1; k <= 5; ++k) {
            const Vec2 p = inside(area()).Find_obj[k]->position();
            const Vec2 drawn = p * 2.0f - kCentre;
            if (drawn.x < 60 || drawn.x > 964 || drawn.y < 200 || drawn.y > 700) continue;
            const Vec2 underOldPlace = (p + kCentre) * 0.5f;
            bool clear = true;
            for (int j = 1; j <= 10; ++j)
                if (inside(area()).Find_obj[j]->boundingBox().contains(underOldPlace)) clear = false;
            if (clear) return k;
        }
        return std::nullopt;
    }
};

TEST_F(PlayareaZoom, ATapAtZoomTwoFindsTheObjectWhereItIsDrawnNotWhereItWas) {
    openPlaying(0, 0);
    pinchToTwiceAbout(kCentre);
    ASSERT_FLOAT_EQ(zoom(), 2);
    const std::optional<int> k = objectThatMoves();
    ASSERT_TRUE(k);
    const Vec2 was = inside(area()).Find_obj[*k]->position();
    const Vec2 drawn = was * 2.0f - kCentre;

    h().clearRecordings();
    h().tap(was.x, was.y);
    EXPECT_EQ(inside(area()).foundCount, 0);
    h().tap(drawn.x, drawn.y);
    EXPECT_EQ(inside(area()).foundCount, 1);
    EXPECT_TRUE(area()->collected(*k));

    // The designer's lines give the places in the picture, not on the glass.
    const auto& lines = h().logLines();
    ASSERT_EQ(lines.size(), 2u);
    char expected[96];
    std::snprintf(expected, sizeof expected, "Find_obj[2]->setPosition(Vec2(%0.2f,%0.2f));", was.x, was.y);
    EXPECT_EQ(lines[1], expected);
}

TEST_F(PlayareaZoom, AFindFliesFromWhereItIsDrawnToItsUnzoomedSlot) {
    openPlaying(0, 0);
    pinchToTwiceAbout(kCentre);
    const int k = *objectThatMoves();
    engine::Sprite* found = inside(area()).Find_obj[k];
    const Vec2 drawn = found->position() * 2.0f - kCentre;
    const Vec2 slot = inside(area()).Panel_obj[k]->position();
    h().tap(drawn.x, drawn.y);
    EXPECT_EQ(found->position(), drawn);
    EXPECT_FLOAT_EQ(found->scaleX(), 2);
    EXPECT_EQ(found->zoomView(), nullptr);
    // The burst is drawn where the object was: at its place in the picture, through the zoom.
    const engine::ParticleSystem* burst = inside(area()).completionParticle;
    EXPECT_EQ(burst->position(), (drawn + kCentre) * 0.5f);
    EXPECT_NE(burst->zoomView(), nullptr);
    h().seconds(0.8);
    EXPECT_NEAR(found->position().x, slot.x, 1e-3);
    EXPECT_NEAR(found->position().y, slot.y, 1e-3);
}

TEST_F(PlayareaZoom, APinchThatStartsOnAnObjectFindsNothingAndWritesNoLine) {
    openPlaying(0, 0);
    h().clearRecordings();
    const Vec2 p = inside(area()).Find_obj[1]->position();
    h().finger(TouchPhase::Began, 1, p.x, p.y);
    h().finger(TouchPhase::Began, 2, p.x + 120, p.y);
    h().finger(TouchPhase::Moved, 2, p.x + 200, p.y);
    h().finger(TouchPhase::Ended, 1, p.x, p.y);
    h().finger(TouchPhase::Ended, 2, p.x + 200, p.y);
    EXPECT_EQ(inside(area()).foundCount, 0);
    EXPECT_TRUE(h().logLines().empty());
    EXPECT_GT(zoom(), 1);
}

TEST_F(PlayareaZoom, AFingerTapFindsAtItsReleaseWhereItBegan) {
    openPlaying(0, 0);
    const Vec2 p = inside(area()).Find_obj[1]->position();
    h().finger(TouchPhase::Began, 1, p.x, p.y);
    EXPECT_EQ(inside(area()).foundCount, 0);
    h().finger(TouchPhase::Ended, 1, p.x + 300, p.y);
    EXPECT_EQ(inside(area()).foundCount, 1);
    h().finger(TouchPhase::Began, 1, p.x, p.y);
    h().finger(TouchPhase::Cancelled, 1, p.x, p.y);  // a cancelled finger does nothing at all
    EXPECT_EQ(inside(area()).logIndex, 2);
}

TEST_F(PlayareaZoom, TheHudStaysWhereItIsAndItsButtonsWorkWhileZoomed) {
    openPlaying(0, 0);
    const engine::Rect pause = inside(area()).pauseButton->boundingBox();
    const engine::Rect panel = inside(area()).panel->boundingBox();
    const engine::Rect hint = inside(area()).hintButton->boundingBox();
    const engine::Rect timer = inside(area()).timerLabel->boundingBox();
    h().wheel(300, 500, 3);
    ASSERT_GT(zoom(), 1.9f);
    EXPECT_EQ(inside(area()).pauseButton->boundingBox(), pause);
    EXPECT_EQ(inside(area()).panel->boundingBox(), panel);
    EXPECT_EQ(inside(area()).hintButton->boundingBox(), hint);
    EXPECT_EQ(inside(area()).timerLabel->boundingBox(), timer);

    tapNode(inside(area()).pauseButton);
    ASSERT_NE(pausePopup(), nullptr);
    EXPECT_FLOAT_EQ(zoom(), 1);  // a popup brings the whole picture back
    h().wheel(300, 500, 3);
    h().key(engine::kKeyZoomIn);
    h().pan(300, 300, 100, 100);
    EXPECT_FLOAT_EQ(zoom(), 1);  // and nothing zooms behind it
}

TEST_F(PlayareaZoom, TheZoomKeysAndThePanDrag) {
    openPlaying(0, 0);
    h().key(engine::kKeyZoomIn);
    EXPECT_FLOAT_EQ(zoom(), engine::PinchZoom::kWheelStep);
    const float left = inside(area()).background->boundingBox().minX;
    h().pan(500, 400, 540, 400);
    EXPECT_FLOAT_EQ(inside(area()).background->boundingBox().minX, std::min(0.0f, left + 40));
    h().key(engine::kKeyZoomReset);
    EXPECT_FLOAT_EQ(zoom(), 1);
    EXPECT_FLOAT_EQ(inside(area()).background->boundingBox().minX, 0);
}

}  // namespace
}  // namespace veldmoor::testing
