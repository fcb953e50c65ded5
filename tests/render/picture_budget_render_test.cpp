// Pictures on their way through the real game, decoded by SDL_image on the loader's workers and
// drawn offscreen: every sprite of every screen on the way shows its own picture, held by the cache;
// a level's pictures are given back once the player has moved on, and a revisit shows them again;
// two scene changes asked for in one frame show the last one whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_state.h"
#include "app/screen_router.h"
#include "engine/particles.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "playarea/level_content.h"
#include "playarea/playarea.h"
#include "support/inside.h"
#include "support/screen_fixture.h"

namespace render_test {
namespace {

class PictureBudgetRenderTest : public ScreenFixture {
protected:
    // As the level select does: the choice, its 0.5 s wait with the pictures on their way, the change.
    void chooseLevel(int bunch, int level) {
        veldmoor::whichBunch = bunch;
        veldmoor::whichLevel = level;
        veldmoor::router().preparePictures(veldmoor::ScreenId::Playarea);
        seconds(0.5);
        ASSERT_TRUE(veldmoor::router().goTo(veldmoor::ScreenId::Playarea));
        seconds(2.5);
    }

    // Every sprite drawn in the running scene holds the pixels of its own file, kept by the cache
    // until they are on the renderer, and from then on by the renderer alone.
    void expectEverySpriteWhole(const engine::Node& node) {
        if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&node)) {
            const engine::Texture* t = sprite->texture();
            ASSERT_TRUE(t) << sprite->file();
            EXPECT_TRUE(t->valid) << sprite->file();
            EXPECT_EQ(t->name, sprite->file());
            const std::size_t whole = static_cast<std::size_t>(t->width) * t->height * 4;
            EXPECT_EQ(t->rgba.size(), t->pixelsOnRenderer ? 0 : whole) << sprite->file();
            EXPECT_TRUE(director->textures().holds(sprite->file())) << sprite->file();
            EXPECT_EQ(t->width, picture(sprite->file()).width) << sprite->file();
        }
        for (const engine::Node* child : node.children()) expectEverySpriteWhole(*child);
    }

    const veldmoor::Playarea* playarea() const { return dynamic_cast<const veldmoor::Playarea*>(screen()); }

    void expectBackgroundShows(const std::string& name) {
        ASSERT_TRUE(playarea());
        const Image frame = shot(name);
        const Showing shown = showing(*veldmoor::testing::inside(playarea()).background, frame, 40);
        EXPECT_GT(shown.sampled, 200);
        EXPECT_GE(shown.fraction(), 0.97) << shown.firstMismatch;
    }
};

TEST_F(PictureBudgetRenderTest, ALevelLeftBehindGivesItsPicturesBackAndARevisitShowsThemAgain) {
    chooseLevel(1, 0);
    expectEverySpriteWhole(*director->runningScene());
    expectBackgroundShows("first_visit");
    const std::string firstBackground = veldmoor::levelBackgroundFile(1, 0);
    const std::string firstObject = veldmoor::levelObjectFile(1, 0, 1);

    chooseLevel(1, 1);
    expectEverySpriteWhole(*director->runningScene());
    chooseLevel(1, 2);
    expectEverySpriteWhole(*director->runningScene());
    EXPECT_FALSE(director->textures().holds(firstBackground));
    EXPECT_FALSE(director->textures().holds(firstObject));
    // The screens a play area opens at once stay ready.
    EXPECT_TRUE(director->textures().holds("Level_bg.png"));

    chooseLevel(1, 0);
    expectEverySpriteWhole(*director->runningScene());
    expectBackgroundShows("revisit");
}

TEST_F(PictureBudgetRenderTest, TwoChangesAskedForInOneFrameShowTheLastWhole) {
    chooseLevel(2, 3);
    veldmoor::whichLevel = 4;
    ASSERT_TRUE(veldmoor::router().goTo(veldmoor::ScreenId::Playarea));
    ASSERT_TRUE(veldmoor::router().goTo(veldmoor::ScreenId::LevelSelect));
    frames(1);
    ASSERT_TRUE(screen());
    EXPECT_EQ(screen()->typeName(), "SubLevelScreen");
    expectEverySpriteWhole(*director->runningScene());
    seconds(2.5);
    expectEverySpriteWhole(*director->runningScene());
    chooseLevel(2, 4);
    expectEverySpriteWhole(*director->runningScene());
    expectBackgroundShows("after_two_changes");
}

}  // namespace
}  // namespace render_test
