// Building a level: the files it loads, the HUD, the panel, the objects waiting for the refill, the
// class per bunch, and the first 2.0 s without input.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/screen_router.h"
#include "engine/label.h"
#include "engine/particles.h"
#include "support/inside.h"
#include "support/playarea_fixture.h"

namespace veldmoor::testing {
namespace {

using PlayareaCreation = PlayareaTest;

// The cases use a different bunch and level each, so swapped indexes would show up in the file
// names. The scene object and its panel picture must load the same file, since the panel shows the
// player what to look for.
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
        EXPECT_EQ(inside(area()).background->file(), c.background);
        const LevelRow& row = *levelRow(c.bunch, c.level);
        for (int k = 1; k <= 10; ++k) {
            char name[64];
            std::snprintf(name, sizeof name, c.objectPattern, k);
            EXPECT_EQ(inside(area()).Find_obj[k]->file(), name);
            EXPECT_EQ(inside(area()).Panel_obj[k]->file(), name);
            // The sprite arrays and tags count from 1 and the content row from 0, hence k - 1.
            EXPECT_EQ(inside(area()).Find_obj[k]->position(), row[k - 1]);
            EXPECT_EQ(inside(area()).Find_obj[k]->tag(), k);
            EXPECT_EQ(inside(area()).Panel_obj[k]->tag(), k);
        }
        // The label shows the level index itself, while the file names add one: level 3 reads "3"
        // over Hidden_Obj_1_BG_4.png.
        EXPECT_EQ(inside(area()).levelLabel->text(), std::to_string(c.level));
    }
}

// Objects k and k + 5 share a panel slot: object 6 has the place of object 1 and waits there at
// scale 0. In the scene the waiting five differ from the first five by one step of opacity, 254
// against 255, which is hard to see, so the test has to pin it.
TEST_F(PlayareaCreation, PanelShowsTheFirstFiveAndTheOtherFiveWait) {
    open(0, 2);
    const engine::Vec2 slots[5] = {
        {315.32f, 55.54f}, {417.16f, 55.54f}, {518.99f, 49.55f}, {615.83f, 51.55f}, {727.65f, 48.55f}};
    Playarea* a = area();
    for (int k = 1; k <= 10; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(inside(a).Panel_obj[k]->position(), slots[(k - 1) % 5]);
        EXPECT_FLOAT_EQ(inside(a).Panel_obj[k]->scaleX(), k <= 5 ? 1.0f : 0.0f);
        EXPECT_EQ(inside(a).Find_obj[k]->opacity(), k <= 5 ? 255 : 254);
    }
    // Both ends of the array stay null because the objects use 1 to 10; loops over it must keep to
    // that range.
    EXPECT_EQ(inside(a).Find_obj[0], nullptr);
    EXPECT_EQ(inside(a).Find_obj[11], nullptr);
    EXPECT_EQ(inside(a).foundCount, 0);
    EXPECT_EQ(inside(a).remainingSeconds, 180);
    EXPECT_EQ(inside(a).logIndex, 1);
    // The opening text has no leading zero, unlike the ticks after it, which read "02:59".
    EXPECT_EQ(inside(a).timerLabel->text(), "3:00");
    EXPECT_FALSE(inside(a).videoButton->visible());
    EXPECT_EQ(inside(a).completionParticle->zOrder(), 20);
    EXPECT_FALSE(inside(a).completionParticle->isEmitting());
}

// The hint and video buttons share one position and scale. They don't clash at the opening because
// the video button starts hidden.
TEST_F(PlayareaCreation, PlacesTheHudInItsOrder) {
    totalHint = 4;
    open(3, 1);
    Playarea* a = area();
    struct Picture {
        const engine::Sprite* sprite;
        const char* file;
        float scale;
        engine::Vec2 position;
    };
    const Picture pictures[] = {
        {inside(a).background, "Hidden_Obj_4_BG_2.png", 1.0f, {512, 384}},
        {inside(a).panel, "Panel_Main.png", 1.0f, {510, 62.53f}},
        {inside(a).hintButton, "hint.png", 0.7f, {943.29f, 53.54f}},
        {inside(a).videoButton, "video.png", 0.7f, {943.29f, 53.54f}},
        {inside(a).pauseButton, "Playarea_pause.png", 0.7f, {838.46f, 45.56f}},
        {inside(a).menuButton, "Menu_btn.png", 1.0f, {57.75f, 712.46f}},
    };
    for (const Picture& p : pictures) {
        SCOPED_TRACE(p.file);
        ASSERT_NE(p.sprite, nullptr);
        EXPECT_EQ(p.sprite->file(), p.file);
        EXPECT_FLOAT_EQ(p.sprite->scaleX(), p.scale);
        EXPECT_FLOAT_EQ(p.sprite->scaleY(), p.scale);
        EXPECT_EQ(p.sprite->position(), p.position);
        // With the same z order for these pictures, it is the order of the children that decides
        // what covers what. Having no tag keeps them apart from the objects and panel pictures,
        // which are tagged 1 to 10.
        EXPECT_EQ(p.sprite->zOrder(), 0);
        EXPECT_FALSE(p.sprite->tag().has_value());
    }
    struct Text {
        const engine::Label* label;
        const char* text;
        const char* font;
        float size;
        float scale;
        engine::Vec2 position;
    };
    const Text texts[] = {
        {inside(a).hintLabel,
         "4",
         engine::Label::kDefaultFont,
         engine::Label::kDefaultFontSize,
         1.5f,
         {933.29f, 33.54f}},
        {inside(a).levelLabel, "1", "arial.ttf", 35, 1.0f, {183.54f, 31.58f}},
        {inside(a).timerLabel, "3:00", "arial.ttf", 17, 1.0f, {69.73f, 32.58f}},
    };
    for (const Text& t : texts) {
        SCOPED_TRACE(t.text);
        ASSERT_NE(t.label, nullptr);
        EXPECT_EQ(t.label->text(), t.text);
        EXPECT_EQ(t.label->font(), t.font);
        EXPECT_FLOAT_EQ(t.label->fontSize(), t.size);
        EXPECT_FLOAT_EQ(t.label->scaleX(), t.scale);
        EXPECT_EQ(t.label->position(), t.position);
    }
    // Drawn in the order of creation: the HUD, the panel pictures, the objects, then the two labels.
    const std::vector<engine::Node*>& order = a->children();
    // Gives a node's index among the children. The checks below compare the neighbouring ends of
    // each group, such as panel picture 10 with object 1, so a new node created between two groups
    // doesn't upset them.
    auto at = [&](const engine::Node* n) { return std::find(order.begin(), order.end(), n) - order.begin(); };
    EXPECT_LT(at(inside(a).hintLabel), at(inside(a).pauseButton));
    EXPECT_LT(at(inside(a).menuButton), at(inside(a).Panel_obj[1]));
    EXPECT_LT(at(inside(a).Panel_obj[10]), at(inside(a).Find_obj[1]));
    EXPECT_LT(at(inside(a).Find_obj[10]), at(inside(a).levelLabel));
    EXPECT_LT(at(inside(a).levelLabel), at(inside(a).timerLabel));
}

// The exact fit squeezes the 768 design points of the height into 412 pixels on a phone held
// sideways and into 360 in the smallest window: the hint count and the level number must still be
// 12 and 10 pixels high there. (The countdown keeps the size 17 it is designed with.)
TEST_F(PlayareaCreation, HintCountAndLevelNumberAreReadableOnTheSmallestScreens) {
    // Height in window pixels is font size times scale times window height over 768. The level
    // number, at size 35, gets about 18.8 pixels in the 412 window and 16.4 in the 360 one. The
    // 412 window is the stricter: it needs size times scale of about 22.4, against 21.3 for the
    // other.
    open(0, 2);
    const struct { double windowHeight, smallestPixels; } screens[] = {{412, 12}, {360, 10}};
    for (const engine::Label* label : {inside(area()).hintLabel, inside(area()).levelLabel}) {
        ASSERT_NE(label, nullptr);
        for (const auto& s : screens)
            EXPECT_GE(label->fontSize() * label->scaleY() * s.windowHeight / 768, s.smallestPixels)
                << label->text() << " in a window " << s.windowHeight << " pixels high";
    }
}

TEST_F(PlayareaCreation, HintLabelFollowsTheCountEveryFrame) {
    totalHint = 3;
    open(2, 0);
    EXPECT_EQ(inside(area()).hintLabel->text(), "3");
    // The global changes with no call to the scene, so the new text can only come from the scene's
    // own update, one frame later.
    totalHint = 7;
    h().frames(1);
    EXPECT_EQ(inside(area()).hintLabel->text(), "7");
}

// The names stand in bunch order, and the loop runs over this list rather than to kBunchCount, so
// a further bunch needs its name added here to be covered.
TEST_F(PlayareaCreation, EachBunchHasItsClass) {
    const char* names[] = {"Playarea_CrimeCase_1", "Playarea_CrimeCity_2", "Playarea_HotelMystery_3",
                           "Playarea_Investigation_4", "Playarea_DarkForst_5"};
    for (int b = 0; b < static_cast<int>(std::size(names)); ++b) {
        open(b, 5);
        ASSERT_NE(area(), nullptr);
        EXPECT_EQ(area()->typeName(), names[b]);
    }
}

// The bunch reaches createPlayareaScene as an argument, but the level comes from the global
// whichLevel; goTo takes no indexes and depends on both globals. That is why the globals are set
// before each call, even where the bunch is also passed.
TEST_F(PlayareaCreation, NothingOpensForABunchOrLevelOutOfRange) {
    open(0, 0);
    whichBunch = kBunchCount;
    EXPECT_EQ(createPlayareaScene(kBunchCount), nullptr);
    EXPECT_EQ(createPlayareaScene(-1), nullptr);
    EXPECT_FALSE(router().goTo(ScreenId::Playarea));
    // The bunch goes back in range first, so that the level alone causes the refusals below.
    whichBunch = 0;
    whichLevel = kLevelsPerBunch;
    EXPECT_EQ(createPlayareaScene(0), nullptr);
    EXPECT_FALSE(router().goTo(ScreenId::Playarea));
    // A scene change takes effect on a later frame, so one has to pass before the old scene can be
    // said to have stayed.
    h().frames(1);
    EXPECT_EQ(area()->typeName(), "Playarea_CrimeCase_1");  // the running scene stays
}

// At 1.9 s neither the tap nor the back key has an effect, and logIndex still at 1 shows that the
// touch wrote no designer line either. The further 0.2 s passes the 2.0 s mark, and the same tap
// then counts.
TEST_F(PlayareaCreation, TakesNoInputForTwoSeconds) {
    open(1, 0);
    h().seconds(1.9);
    tapObject(1);
    h().back();
    h().frames(1);
    EXPECT_EQ(inside(area()).foundCount, 0);
    EXPECT_EQ(inside(area()).logIndex, 1);
    EXPECT_EQ(area()->typeName(), "Playarea_CrimeCity_2");
    h().seconds(0.2);
    tapObject(1);
    EXPECT_EQ(inside(area()).foundCount, 1);
}

TEST_F(PlayareaCreation, EveryTouchEndWritesTheDesignerLine) {
    openPlaying(2, 0);
    // Drops what opening the level logged, so the two lines counted below come from these touches
    // alone.
    h().clearRecordings();
    h().tap(100.25f, 300.5f);
    h().down(200, 400);
    // A touch cancelled this way still writes its line, with the place where it ended, (210, 410),
    // not where it began. The zoom tests show the contrast: a finger cancelled through finger()
    // leaves logIndex alone.
    h().cancel(210, 410);
    const auto& lines = h().logLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Find_obj[1]->setPosition(Vec2(100.25,300.50));");
    EXPECT_EQ(lines[1], "Find_obj[2]->setPosition(Vec2(210.00,410.00));");
    // logIndex holds the number for the next line: it starts at 1 and two lines bring it to 3.
    EXPECT_EQ(inside(area()).logIndex, 3);
}

}  // namespace
}  // namespace veldmoor::testing
