// The pictures each screen names to the router cover every picture its built scene shows, for each
// of the 50 levels and their popups, and every named picture is in the asset pack; a screen's list
// holds the screens and the popup it opens at once, so going back or pausing draws without decoding.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "app/game_state.h"
#include "app/screen_router.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "support/game_harness.h"

namespace veldmoor {
namespace {

void spriteFiles(const engine::Node& node, std::set<std::string>& out) {
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&node)) out.insert(sprite->file());
    for (const engine::Node* child : node.children()) spriteFiles(*child, out);
}

// The files of `shown` missing from `listed`, one line each.
std::string missing(const std::set<std::string>& shown, const PictureList& listed) {
    std::string out;
    for (const std::string& file : shown)
        if (std::find(listed.begin(), listed.end(), file) == listed.end()) out += file + "\n";
    return out;
}

struct Case {
    ScreenId id;
    int bunch;
    int level;
};

class ScreenPictures : public ::testing::TestWithParam<Case> {};

TEST_P(ScreenPictures, NameEveryPictureTheBuiltScreenShowsAndOnlyPicturesOfThePack) {
    const Case c = GetParam();
    testing::GameHarness harness;
    whichBunch = c.bunch;
    whichLevel = c.level;
    const PictureList own = router().ownPictures(c.id, c.bunch, c.level);
    const PictureList prepared = router().picturesFor(c.id, c.bunch, c.level);
    harness.openScene(router().createScene(c.id));
    std::set<std::string> shown;
    spriteFiles(*harness.scene(), shown);
    EXPECT_EQ(missing(shown, own), "");
    if (c.id == ScreenId::Playarea) {
        // Its popups, opened over it.
        for (PopupId popup : {PopupId::Pause, PopupId::LevelResult}) {
            std::set<std::string> popupShown;
            auto layer = router().createPopup(popup, {true, 100});
            ASSERT_TRUE(layer);
            spriteFiles(*layer, popupShown);
            EXPECT_EQ(missing(popupShown, router().ownPictures(popup, c.bunch, c.level)), "");
            // The pause popup opens at once; the result popup's pictures are asked for as the level
            // nears its end.
            if (popup == PopupId::Pause) {
                EXPECT_EQ(missing(popupShown, prepared), "");
            }
        }
    }
    for (const std::string& file : prepared)
        EXPECT_TRUE(std::filesystem::exists(std::string(VELDMOOR_ASSET_DIR) + "/" + file)) << file;
}

std::vector<Case> everyScreen() {
    std::vector<Case> cases = {{ScreenId::MainMenu, 0, 0}, {ScreenId::LocationSelect, 0, 0}};
    for (int bunch = 0; bunch < kBunchCount; ++bunch) {
        cases.push_back({ScreenId::LevelSelect, bunch, 0});
        for (int level = 0; level < kLevelsPerBunch; ++level) cases.push_back({ScreenId::Playarea, bunch, level});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenPictures, ::testing::ValuesIn(everyScreen()));

TEST(ScreenPicturesPrepared, HoldTheScreensOpenedAtOnce) {
    testing::GameHarness harness;
    const auto holds = [](const PictureList& list, const PictureList& part) {
        return std::all_of(part.begin(), part.end(), [&list](const std::string& file) {
            return std::find(list.begin(), list.end(), file) != list.end();
        });
    };
    const PictureList menu = router().ownPictures(ScreenId::MainMenu, 1, 2);
    const PictureList locations = router().ownPictures(ScreenId::LocationSelect, 1, 2);
    const PictureList levels = router().ownPictures(ScreenId::LevelSelect, 1, 2);
    EXPECT_TRUE(holds(router().picturesFor(ScreenId::LocationSelect, 1, 2), menu));
    EXPECT_TRUE(holds(router().picturesFor(ScreenId::LevelSelect, 1, 2), locations));
    const PictureList playarea = router().picturesFor(ScreenId::Playarea, 1, 2);
    EXPECT_TRUE(holds(playarea, locations));
    EXPECT_TRUE(holds(playarea, levels));
    // The main menu only its popups open: it is made ready as one opens, not for the whole level.
    EXPECT_FALSE(holds(playarea, menu));
    // The pause popup opens at once from its button; the result popup shows after a wait, and its
    // pictures are asked for then, not for the whole level.
    EXPECT_TRUE(holds(playarea, router().ownPictures(PopupId::Pause, 1, 2)));
    EXPECT_FALSE(holds(playarea, router().ownPictures(PopupId::LevelResult, 1, 2)));
    const PictureList choices = router().popupChoicePictures(1, 2);
    EXPECT_TRUE(holds(choices, menu));
    EXPECT_TRUE(holds(choices, locations));
    EXPECT_TRUE(holds(choices, levels));
    // The main menu opens nothing at once: it keeps only its own pictures.
    EXPECT_EQ(router().picturesFor(ScreenId::MainMenu, 1, 2), menu);
}

}  // namespace
}  // namespace veldmoor
