// Building a level: the files it loads, the HUD, the panel, the objects waiting for the refill, the
// class per bunch, and the first 2.0 s without input.
#include <gtest/gtest.h>

#include "engine/label.h"
#include "engine/particles.h"
#include "support/playarea_fixture.h"

namespace veldmoor::testing {
namespace {

using PlayareaCreation = PlayareaTest;

// Bunch and level count from 0 but the file names from 1, so {0, 3} must load Obj_1 and BG_4. The
// level label shows the plain index, 3 in that case.
TEST_F(PlayareaCreation, LoadsTheFilesOfItsBunchAndLevel) {
    struct Case {
        int bunch, level;
        const char* background;
        const char* objectPattern;  // with the object number to fill in
    };
    const Case cases[] = {
        {0, 3, "Hidden_Obj_1_BG_4.png", "Hidden_Obj_1_Level_4_Obj_%d.png"},
        {2, 6, "Hidden_Obj_3_BG_7.png", "Hidden_Obj_3_Level_7_Obj_%d.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.background);
        open(c.bunch, c.level);
        EXPECT_EQ(area()->background->file(), c.background);
        const LevelRow& row = *levelRow(c.bunch, c.level);
        for (int k = 1; k <= 10; ++k) {
            char name[64];
            // The longest name, with k = 10, has 31 characters and fits the buffer with its
            // closing zero.
            std::snprintf(name, sizeof name, c.objectPattern, k);
            EXPECT_EQ(area()->Find_obj[k]->file(), name);
            EXPECT_EQ(area()->Panel_obj[k]->file(), name);
            // Sprites and tags are numbered from 1 while the table row starts at 0, hence k - 1.
            EXPECT_EQ(area()->Find_obj[k]->position(), row[k - 1]);
            EXPECT_EQ(area()->Find_obj[k]->tag(), k);
            EXPECT_EQ(area()->Panel_obj[k]->tag(), k);
        }
        EXPECT_EQ(area()->levelLabel->text(), std::to_string(c.level));
    }
}

TEST_F(PlayareaCreation, PanelShowsTheFirstFiveAndTheOtherFiveWait) {
    open(0, 2);
    const engine::Vec2 slots[5] = {{315.32f, 55.54f}, {417.16f, 55.54f}, {518.99f, 49.55f},
                                   {615.83f, 51.55f}, {727.65f, 48.55f}};
    Playarea* a = area();
    for (int k = 1; k <= 10; ++k) {
        SCOPED_TRACE(k);
        // Two groups share five slots: pictures 1 and 6 both sit in slots[0], 5 and 10 in
        // slots[4]. Scale 0 keeps the second group out of sight, and an opacity of 254 goes with
        // an object that waits for the refill.
        EXPECT_EQ(a->Panel_obj[k]->position(), slots[(k - 1) % 5]);
        EXPECT_FLOAT_EQ(a->Panel_obj[k]->scaleX(), k <= 5 ? 1.0f : 0.0f);
        EXPECT_EQ(a->Find_obj[k]->opacity(), k <= 5 ? 255 : 254);
    }
    // The arrays keep an empty entry at either end, so that object numbers can be used as indexes
    // directly.
    EXPECT_EQ(a->Find_obj[0], nullptr);
    EXPECT_EQ(a->Find_obj[11], nullptr);
    EXPECT_EQ(a->foundCount, 0);
    EXPECT_EQ(a->remainingSeconds, 180);
    EXPECT_EQ(a->logIndex, 1);
    EXPECT_EQ(a->timerLabel->text(), "3:00");
    EXPECT_FALSE(a->videoButton->visible());
    EXPECT_EQ(a->completionParticle->zOrder(), 20);
    EXPECT_FALSE(a->completionParticle->isEmitting());
}

TEST_F(PlayareaCreation, HintLabelFollowsTheCountEveryFrame) {
    totalHint = 3;
    open(2, 0);
    EXPECT_EQ(area()->hintLabel->text(), "3");
    // Changes the global behind the play area's back. The label has to pick it up by itself on the
    // next frame.
    totalHint = 7;
    h().frames(1);
    EXPECT_EQ(area()->hintLabel->text(), "7");
}

TEST_F(PlayareaCreation, EachBunchHasItsClass) {
    const char* names[] = {"Playarea_CrimeCase_1", "Playarea_CrimeCity_2", "Playarea_HotelMystery_3",
                           "Playarea_Investigation_4", "Playarea_DarkForst_5"};
    for (int b = 0; b < 5; ++b) {
        // The class number is one above the bunch index: bunch 0 gives Playarea_CrimeCase_1, bunch
        // 4 gives Playarea_DarkForst_5.
        open(b, 5);
        ASSERT_NE(area(), nullptr);
        EXPECT_EQ(area()->typeName(), names[b]);
    }
}

TEST_F(PlayareaCreation, NothingOpensForABunchOrLevelOutOfRange) {
    // A valid level has to be running first, so that the refused requests have a scene to leave
    // untouched. The values tried, 5 and -1 for the bunch and 10 for the level, lie directly
    // outside the valid ranges.
    open(0, 0);
    whichBunch = 5;
    EXPECT_EQ(createPlayareaScene(5), nullptr);
    EXPECT_EQ(createPlayareaScene(-1), nullptr);
    EXPECT_FALSE(openPlayarea(5));
    whichBunch = 0;
    whichLevel = 10;
    // The bunch argument is valid again, so this null comes from whichLevel, which the function
    // reads itself.
    EXPECT_EQ(createPlayareaScene(0), nullptr);
    h().frames(1);
    EXPECT_EQ(area()->typeName(), "Playarea_CrimeCase_1");  // the running scene stays
}

TEST_F(PlayareaCreation, TakesNoInputForTwoSeconds) {
    open(1, 0);
    // Still inside the waiting time. The unchanged logIndex below shows that the tap was not even
    // logged, and the unchanged class that the back key was dropped as well.
    h().seconds(1.9);
    tapObject(1);
    h().back();
    h().frames(1);
    EXPECT_EQ(area()->foundCount, 0);
    EXPECT_EQ(area()->logIndex, 1);
    EXPECT_EQ(area()->typeName(), "Playarea_CrimeCity_2");
    // Takes the total to at least 2.1 s, after which the same tap counts.
    h().seconds(0.2);
    tapObject(1);
    EXPECT_EQ(area()->foundCount, 1);
}

TEST_F(PlayareaCreation, EveryTouchEndWritesTheDesignerLine) {
    openPlaying(2, 0);
    h().clearRecordings();
    h().tap(100.25f, 300.5f);
    h().down(200, 400);
    // A cancelled touch is logged like a lifted one, with the position of the cancel, (210, 410),
    // and not that of the touch down.
    h().cancel(210, 410);
    const auto& lines = h().logLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Find_obj[1]->setPosition(Vec2(100.25,300.50));");
    EXPECT_EQ(lines[1], "Find_obj[2]->setPosition(Vec2(210.00,410.00));");
    // Numbering starts at 1, so two logged touches leave the next index at 3.
    EXPECT_EQ(area()->logIndex, 3);
}

}  // namespace
}  // namespace veldmoor::testing
