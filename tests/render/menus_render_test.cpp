// The main menu and the location select drawn offscreen: every opaque picture of the
// screen shows where nothing lies on top of it.
#include <gtest/gtest.h>

#include "engine/scene.h"
#include "menus/level_screen.h"
#include "support/screen_fixture.h"

namespace {

using render_test::Image;

class MenuRenderTest : public render_test::ScreenFixture {
protected:
    void collectSprites(const engine::Node& node, std::vector<const engine::Sprite*>& out) {
        if (!node.visible()) return;
        if (auto* s = dynamic_cast<const engine::Sprite*>(&node)) out.push_back(s);
        for (const engine::Node* child : node.children()) collectSprites(*child, out);
    }

    // Every picture with enough of itself uncovered shows; returns how many were checked.
    int expectScreenDrawn(const std::string& name) {
        const Image frame = shot(name);
        std::vector<const engine::Sprite*> sprites;
        collectSprites(*screen(), sprites);
        int checked = 0;
        for (const engine::Sprite* s : sprites) {
            const render_test::Showing shown = showing(*s, frame);
            if (shown.sampled < 20) continue;
            ++checked;
            EXPECT_GE(shown.fraction(), 0.85) << name << ": " << s->file() << " " << shown.firstMismatch;
        }
        return checked;
    }
};

TEST_F(MenuRenderTest, DrawsTheMainMenu) {
    seconds(5);  // the buttons have come in
    ASSERT_TRUE(screen());
    EXPECT_EQ(screen()->typeName(), "MainScreen");
    EXPECT_GE(expectScreenDrawn("main_menu"), 4);
}

TEST_F(MenuRenderTest, DrawsTheLocationSelect) {
    director->replaceScene(veldmoor::LevelScreen::createScene());
    seconds(1.5);
    ASSERT_TRUE(screen());
    EXPECT_EQ(screen()->typeName(), "LevelScreen");
    EXPECT_GE(expectScreenDrawn("location_select"), 2);
}

}  // namespace
