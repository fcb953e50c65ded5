// Collecting objects: the flight to the panel, the refill at the fifth find, overlapping objects,
// objects that count once, and the end of the level at the tenth.
#include <gtest/gtest.h>

#include "engine/label.h"
#include "engine/particles.h"
#include "support/inside.h"
#include "support/playarea_fixture.h"

namespace veldmoor::testing {
namespace {

using PlayareaFinding = PlayareaTest;

TEST_F(PlayareaFinding, AFoundObjectFliesToItsSlotAndItsPanelPictureDims) {
    openPlaying(0, 2);
    Playarea* a = area();
    // Saved before the tap, because the object leaves this place once it is found. The particle
    // effect must appear here and not follow the flight.
    const engine::Vec2 place = inside(a).Find_obj[3]->position();
    h().clearRecordings();
    tapObject(3);
    EXPECT_EQ(inside(a).foundCount, 1);
    EXPECT_EQ(inside(a).completionParticle->position(), place);
    EXPECT_EQ(count(h().audioCalls(), "effect sound 143.mp3"), 1);
    // Half a second in, the object still has its full size and the panel picture is not dimmed
    // yet. By 0.75 s it has reached the slot, shrunk to nothing and dimmed the picture to 100.
    h().seconds(0.5);
    EXPECT_FLOAT_EQ(inside(a).Find_obj[3]->scaleX(), 1.0f);
    EXPECT_EQ(inside(a).Panel_obj[3]->opacity(), 255);
    h().seconds(0.25);
    EXPECT_NEAR(inside(a).Find_obj[3]->position().x, inside(a).Panel_obj[3]->position().x, 0.01f);
    EXPECT_NEAR(inside(a).Find_obj[3]->position().y, inside(a).Panel_obj[3]->position().y, 0.01f);
    EXPECT_FLOAT_EQ(inside(a).Find_obj[3]->scaleX(), 0.0f);
    EXPECT_EQ(inside(a).Panel_obj[3]->opacity(), 100);
}

TEST_F(PlayareaFinding, ObjectsSixToTenBecomeFindableOneSecondAfterTheFifthFind) {
    openPlaying(0, 2);
    Playarea* a = area();
    // Object 6 is in the scene from the start but must not count before the refill.
    tapObject(6);
    EXPECT_EQ(inside(a).foundCount, 0);
    findObjects(1, 5);
    ASSERT_EQ(inside(a).foundCount, 5);
    // 0.9 s and then 0.15 s more put the checks on both sides of the one-second delay, at 0.9 s
    // and 1.05 s.
    h().seconds(0.9);
    tapObject(6);
    EXPECT_EQ(inside(a).foundCount, 5);
    EXPECT_EQ(inside(a).Find_obj[6]->opacity(), 254);
    h().seconds(0.15);
    EXPECT_EQ(inside(a).Find_obj[6]->opacity(), 255);
    for (int j = 1; j <= 5; ++j) EXPECT_FLOAT_EQ(inside(a).Panel_obj[j]->scaleX(), 0.0f) << j;
    tapObject(6);
    EXPECT_EQ(inside(a).foundCount, 6);
    // The second five pictures get until 1.45 s to reach full size. Picture 6 is included although
    // its object was just found, since a find dims a picture but does not shrink it.
    h().seconds(0.4);
    for (int j = 6; j <= 10; ++j) EXPECT_FLOAT_EQ(inside(a).Panel_obj[j]->scaleX(), 1.0f) << j;
}

TEST_F(PlayareaFinding, OneTapCollectsTwoOverlappingObjects) {
    auto options = playareaOptions();
    // Objects 1 (52.76, 456.88) and 2 (143.61, 624.6) of the first level, large enough to overlap.
    options.fixtures[levelObjectFile(0, 0, 1)] = {300, 400};
    options.fixtures[levelObjectFile(0, 0, 2)] = {300, 400};
    useOptions(options);
    open(0, 0);
    h().seconds(2.0);
    h().clearRecordings();
    // Object 1 spans x -97.24 to 202.76 and y 256.88 to 656.88, object 2 spans x -6.39 to 293.61
    // and y 424.6 to 824.6, so this point lies in both.
    h().tap(98, 540);
    EXPECT_EQ(inside(area()).foundCount, 2);
    EXPECT_EQ(count(h().audioCalls(), "effect sound 143.mp3"), 2);
    // There is one particle effect for both finds, and it ends up on object 2, so the higher
    // number is handled last.
    EXPECT_EQ(inside(area()).completionParticle->position(), inside(area()).Find_obj[2]->position());
}

TEST_F(PlayareaFinding, ACollectedObjectCountsOnce) {
    openPlaying(1, 3);
    Playarea* a = area();
    const engine::Vec2 place = inside(a).Find_obj[2]->position();
    tapObject(2);
    h().seconds(0.3);  // still flying
    tapObject(2);
    // The place the object has left must be dead too, not just the object in flight.
    h().tap(place.x, place.y);
    EXPECT_EQ(inside(a).foundCount, 1);
    EXPECT_TRUE(a->collected(2));
    h().seconds(1.0);  // landed in the panel, scale 0
    const engine::Vec2 slot = inside(a).Panel_obj[2]->position();
    // The collected object now lies in its slot, so a tap there must not find it a second time.
    h().tap(slot.x, slot.y);
    EXPECT_EQ(inside(a).foundCount, 1);
}

TEST_F(PlayareaFinding, APanelPictureIsNotAnObject) {
    openPlaying(3, 1);
    // The panel picture has the same file and tag as object 1, so neither may be what decides a
    // find.
    tapNode(inside(area()).Panel_obj[1]);
    EXPECT_EQ(inside(area()).foundCount, 0);
}

TEST_F(PlayareaFinding, TheTenthFindStopsTheClockAndOpensTheCompletedPopupASecondLater) {
    openPlaying(4, 7);
    Playarea* a = area();
    h().seconds(3.0);
    findAllTen();
    ASSERT_EQ(inside(a).foundCount, 10);
    // Taken right after the tenth find, before more time runs. The popup must receive this value,
    // and the clock must still show it about six seconds later.
    const int left = inside(a).remainingSeconds;
    const std::string shown = inside(a).timerLabel->text();
    h().seconds(0.95);
    EXPECT_EQ(resultPopup(), nullptr);
    h().seconds(0.1);
    LevelComplete* popup = resultPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(inside(popup).isCompleted);
    EXPECT_EQ(inside(popup).remainingSeconds, left);
    EXPECT_EQ(popup->zOrder(), Playarea::kResultZ);
    h().seconds(5.0);
    EXPECT_EQ(inside(a).remainingSeconds, left);
    EXPECT_EQ(inside(a).timerLabel->text(), shown);
    // The play area took its listeners away: the back key does nothing now.
    h().back();
    // A scene change asked for by the back key would take effect in this frame. The same pointer
    // afterwards means that the level is still running.
    h().frames(1);
    EXPECT_EQ(area(), a);
}

}  // namespace
}  // namespace veldmoor::testing
