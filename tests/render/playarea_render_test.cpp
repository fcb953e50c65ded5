// The play area drawn offscreen: its background, its objects where the level puts them, a found
// object gone after its flight, and the failed title when the time runs out.
#include <gtest/gtest.h>

#include "engine/scene.h"
#include "playarea/level_content.h"
#include "playarea/playarea.h"
#include "support/inside.h"
#include "support/screen_fixture.h"

namespace {

using render_test::Image;

// Opens a real level through the fixture and compares offscreen frames with the sprites in the
// live scene. Each test opens the same level, asserts that a play area is up, then reads its
// internals through inside().
class PlayareaRenderTest : public render_test::ScreenFixture {
protected:
    // The second location: its first level shows no tutorial over the scene.
    static constexpr int kBunch = 1;
    static constexpr int kLevel = 2;

    // Null when some other screen is up, so each test asserts it before reaching inside.
    veldmoor::Playarea* playarea() const { return dynamic_cast<veldmoor::Playarea*>(screen()); }

    // Searches depth first, a node before its children, and gives the first sprite made from that
    // file, or null when the tree has none.
    const engine::Sprite* findSprite(const engine::Node& node, const std::string& file) const {
        if (auto* s = dynamic_cast<const engine::Sprite*>(&node); s && s->file() == file) return s;
        for (const engine::Node* child : node.children())
            if (const engine::Sprite* found = findSprite(*child, file)) return found;
        return nullptr;
    }
};

TEST_F(PlayareaRenderTest, ShowsTheBackgroundWhereNothingLiesOnTop) {
    openLevel(kBunch, kLevel);
    ASSERT_TRUE(playarea());
    ASSERT_TRUE(veldmoor::testing::inside(playarea()).background);
    const Image frame = shot("playarea");
    const render_test::Showing shown = showing(*veldmoor::testing::inside(playarea()).background, frame, 40);
    // A high fraction over a handful of points would prove little, so the number of samples is
    // checked too.
    EXPECT_GT(shown.sampled, 200);
    EXPECT_GE(shown.fraction(), 0.97) << shown.firstMismatch;
}

TEST_F(PlayareaRenderTest, DrawsEachObjectAtItsPlaceInTheLevel) {
    openLevel(kBunch, kLevel);
    ASSERT_TRUE(playarea());
    const Image frame = shot("playarea_objects");
    const veldmoor::LevelRow* row = veldmoor::levelRow(kBunch, kLevel);
    ASSERT_TRUE(row);
    for (int k = 1; k <= veldmoor::kObjectsPerLevel; ++k) {
        // Objects are numbered from 1 but the level row from 0: Find_obj[1] is held against
        // (*row)[0].
        const engine::Sprite* object = veldmoor::testing::inside(playarea()).Find_obj[k];
        ASSERT_TRUE(object) << "object " << k;
        // position() is relative to the parent, so the parent does the conversion.
        const engine::Vec2 at = object->parent()->convertToWorldSpace(object->position());
        EXPECT_NEAR(at.x, (*row)[k - 1].x, 0.5) << "object " << k;
        EXPECT_NEAR(at.y, (*row)[k - 1].y, 0.5) << "object " << k;
        // Every pixel: some objects are thin outlines.
        const render_test::Showing shown = showing(*object, frame, picture(object->file()).width);
        EXPECT_GT(shown.sampled, 0) << "object " << k << " does not show";
        EXPECT_GE(shown.fraction(), 0.9) << "object " << k << " " << shown.firstMismatch;
    }
}

TEST_F(PlayareaRenderTest, AFoundObjectLeavesTheSceneAfterItsFlight) {
    openLevel(kBunch, kLevel);
    ASSERT_TRUE(playarea());
    const engine::Sprite* object = veldmoor::testing::inside(playarea()).Find_obj[1];
    ASSERT_TRUE(object);
    // Where the object's picture is opaque, before it goes.
    std::vector<engine::Vec2> where;
    const Image before = shot("playarea_before_find");
    // The qualified call is needed: from its declaration on, the local variable hides the
    // fixture's picture().
    const Image& picture = ScreenFixture::picture(object->file());
    // Takes every third pixel, starting two in from the edge. Picture rows count downwards while
    // node coordinates go up, so in a picture 100 high, row 2 becomes y 97.5, the middle of that
    // pixel.
    for (int y = 2; y < picture.height - 2; y += 3)
        for (int x = 2; x < picture.width - 2; x += 3)
            if (picture.at(x, y).a == 255)
                where.push_back(object->nodeToWorld().apply({x + 0.5f, picture.height - (y + 0.5f)}));
    ASSERT_GT(where.size(), 10u);
    // The points are kept as world positions, so nothing after this tap needs the object that is
    // about to leave.
    tap(object->parent()->convertToWorldSpace(object->position()));
    frames(1);
    EXPECT_EQ(veldmoor::testing::inside(playarea()).foundCount, 1);
    seconds(3);
    const Image after = shot("playarea_after_find");
    const engine::Sprite& background = *veldmoor::testing::inside(playarea()).background;
    int showsBackground = 0;
    for (const engine::Vec2 p : where) showsBackground += showsAt(background, after, p) ? 1 : 0;
    // Nine tenths in whole numbers, rounded down: of 25 points, at least 22 must show the
    // background.
    EXPECT_GE(showsBackground, static_cast<int>(where.size() * 9 / 10))
        << "of " << where.size() << " points where the object lay";
}

TEST_F(PlayareaRenderTest, ShowsTheFailedTitleWhenTheTimeRunsOut) {
    openLevel(kBunch, kLevel);
    ASSERT_TRUE(playarea());
    // Set directly to save waiting through a whole countdown; the four seconds below cover the
    // last one and the title's arrival.
    veldmoor::testing::inside(playarea()).remainingSeconds = 1;  // the last second of the countdown
    seconds(4);
    ASSERT_TRUE(playarea()->timedOut());
    const Image frame = shot("playarea_failed");
    const engine::Sprite* title = findSprite(*screen(), "Popup_failed.png");
    ASSERT_TRUE(title) << "no failed title in the scene";
    const render_test::Showing shown = showing(*title, frame);
    EXPECT_GT(shown.sampled, 20);
    EXPECT_GE(shown.fraction(), 0.9) << shown.firstMismatch;
}

}  // namespace
