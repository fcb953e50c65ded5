// The pack check's list against a tour of the whole game: every screen of every location and level,
// and each popup over every level (the pause popup, the result popup won and lost), run for a few
// seconds. Every file the tour opens (pictures, fonts, particle files, sounds) must be in the list
// the pack is checked against before the game starts, or a pack lacking it starts and shows holes.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>

#include "app/game_state.h"
#include "app/screen_router.h"
#include "engine/label.h"
#include "engine/particles.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "runner/needed_files.h"
#include "support/game_harness.h"

namespace veldmoor {
namespace {

void filesShown(const engine::Node& node, std::set<std::string>& out) {
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&node)) out.insert(sprite->file());
    if (const auto* label = dynamic_cast<const engine::Label*>(&node)) out.insert(label->font());
    if (const auto* particles = dynamic_cast<const engine::ParticleSystem*>(&node)) out.insert(particles->file());
    for (const engine::Node* child : node.children()) filesShown(*child, out);
}

// What the harness has opened so far: the scene's files, the pictures decoded, the sounds played.
void filesOpened(testing::GameHarness& harness, std::set<std::string>& out) {
    if (harness.scene()) filesShown(*harness.scene(), out);
    harness.director().textures().forEach([&out](const engine::Texture& t) { out.insert(t.name); });
    // "effect FILE ...", "music play FILE [loop]", "music preload FILE".
    for (const std::string& call : harness.audioCalls()) {
        std::istringstream words(call);
        std::string kind, what, file;
        words >> kind;
        if (kind == "music") words >> what;
        if (kind == "effect" || what == "play" || what == "preload") {
            words >> file;
            out.insert(file);
        }
    }
}

TEST(NeededFiles, EveryFileATourOfEveryScreenAndPopupOpensIsInThePackCheck) {
    std::set<std::string> needed;
    for (const runner::NeededFile& file : runner::filesTheGameNeeds()) needed.insert(file.name);
    std::set<std::string> opened;
    for (int bunch = 0; bunch < kBunchCount; ++bunch) {
        for (int level = 0; level < kLevelsPerBunch; ++level) {
            testing::GameHarness harness;
            whichBunch = bunch;
            whichLevel = level;
            const bool first = level == 0;
            for (const ScreenId id :
                 {ScreenId::MainMenu, ScreenId::LocationSelect, ScreenId::LevelSelect, ScreenId::Playarea}) {
                if (id != ScreenId::Playarea && !first) continue;  // one per location is enough
                harness.openScene(router().createScene(id));
                harness.seconds(3);
                filesOpened(harness, opened);
            }
            for (const auto& [popup, context] :
                 {std::pair{PopupId::Pause, PopupContext{}}, std::pair{PopupId::LevelResult, PopupContext{true, 100}},
                  std::pair{PopupId::LevelResult, PopupContext{false, 0}}}) {
                auto layer = router().createPopup(popup, context);
                ASSERT_TRUE(layer);
                engine::Node* shown = harness.scene()->addChild(std::move(layer), 100);
                harness.seconds(2);
                filesOpened(harness, opened);
                shown->removeFromParent();
            }
        }
    }
    std::string missing;
    for (const std::string& file : opened)
        if (!file.empty() && needed.count(file) == 0) missing += file + "\n";
    EXPECT_EQ(missing, "") << "opened by the tour, not in the pack check's list";
    EXPECT_GT(opened.size(), 500u) << "the tour saw too little to tell";
    const auto sounds = std::count_if(opened.begin(), opened.end(), [](const std::string& f) {
        return f.ends_with(".mp3") || f.ends_with(".ogg") || f.ends_with(".wav");
    });
    EXPECT_GT(sounds, 0) << "the tour heard nothing";
}

}  // namespace
}  // namespace veldmoor
