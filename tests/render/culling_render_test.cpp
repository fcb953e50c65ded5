// What the draw walk leaves out (nodes at zero scale or opacity, quads outside the view) never
// showed: every screen, its popups and a cross-fade between two screens are drawn with culling and
// without, and the two frames are the same bytes; and the play area sends only quads that can show.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/game_state.h"
#include "app/screen_router.h"
#include "engine/draw.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "playarea/playarea.h"
#include "support/screen_fixture.h"

namespace render_test {
namespace {

using veldmoor::ScreenId;

class CullingRenderTest : public ScreenFixture {
protected:
    // The frame as it stands, drawn with culling and without: the same pixels.
    void expectCullingHidesNothing(const std::string& name) {
        const Image culled = shot(name);
        director->setCulling(false);
        const Image whole = shot(name + "_unculled");
        director->setCulling(true);
        ASSERT_FALSE(culled.empty()) << name;
        EXPECT_EQ(culled.width, whole.width) << name;
        EXPECT_EQ(culled.height, whole.height) << name;
        EXPECT_TRUE(culled.rgba == whole.rgba) << name << ": culling changed the picture";
    }

    void goTo(ScreenId id, int bunch, int level, double settle) {
        veldmoor::whichBunch = bunch;
        veldmoor::whichLevel = level;
        ASSERT_TRUE(veldmoor::router().goTo(id));
        seconds(settle);
    }

    veldmoor::Playarea* playarea() const { return dynamic_cast<veldmoor::Playarea*>(screen()); }

    const engine::Sprite* findSprite(const engine::Node& node, const std::string& file) const {
        if (auto* s = dynamic_cast<const engine::Sprite*>(&node); s && s->file() == file) return s;
        for (const engine::Node* child : node.children())
            if (const engine::Sprite* found = findSprite(*child, file)) return found;
        return nullptr;
    }

    std::size_t quadsSent() const {
        std::size_t quads = 0;
        for (const engine::DrawCommand& c : director->drawList().commands()) quads += c.quadCount;
        return quads;
    }
};

TEST_F(CullingRenderTest, TheMenusLookTheSame) {
    seconds(0.4);
    expectCullingHidesNothing("culling_main_menu_arriving");
    seconds(4.6);
    expectCullingHidesNothing("culling_main_menu");
    goTo(ScreenId::LocationSelect, 0, 0, 0.15);
    expectCullingHidesNothing("culling_main_menu_to_location_select");
    seconds(1.5);
    expectCullingHidesNothing("culling_location_select");
    for (int bunch = 0; bunch < veldmoor::kBunchCount; ++bunch) {
        goTo(ScreenId::LevelSelect, bunch, 0, 2.0);
        expectCullingHidesNothing("culling_level_select_" + std::to_string(bunch + 1));
    }
}

TEST_F(CullingRenderTest, EveryPlayAreaAndItsPopupsLookTheSame) {
    for (int bunch = 0; bunch < veldmoor::kBunchCount; ++bunch) {
        for (int level : {0, 7}) {
            const std::string name = "culling_playarea_" + std::to_string(bunch + 1) + "_" + std::to_string(level + 1);
            goTo(ScreenId::Playarea, bunch, level, 0.15);
            expectCullingHidesNothing(name + "_arriving");
            seconds(2.5);
            expectCullingHidesNothing(name);
        }
    }
    const engine::Sprite* pause = findSprite(*screen(), "Playarea_pause.png");
    ASSERT_TRUE(pause);
    tap(pause->parent()->convertToWorldSpace(pause->position()));
    seconds(0.2);
    expectCullingHidesNothing("culling_pause_opening");
    seconds(1.5);
    expectCullingHidesNothing("culling_pause");

    goTo(ScreenId::Playarea, 2, 3, 2.5);
    ASSERT_TRUE(playarea());
    playarea()->call_complete_popup();
    seconds(0.3);
    expectCullingHidesNothing("culling_result_opening");
    seconds(2.0);
    expectCullingHidesNothing("culling_result");
}

// The play area's frame sends no quad without area or wholly outside the view, and fewer quads than
// it would without culling: its empty panel slots (at scale 0) are not drawn.
TEST_F(CullingRenderTest, ThePlayAreaSendsOnlyQuadsThatCanShow) {
    goTo(ScreenId::Playarea, 1, 2, 2.5);
    ASSERT_TRUE(playarea());
    director->screenshot(TempFolder().file("frame.png"), nullptr);
    const std::size_t culled = quadsSent();
    const engine::Size view = director->winSize();
    const std::vector<engine::Vertex>& v = director->drawList().vertices();
    for (std::size_t q = 0; q + 3 < v.size(); q += 4) {
        float minX = v[q].x, maxX = v[q].x, minY = v[q].y, maxY = v[q].y;
        for (std::size_t k = q + 1; k < q + 4; ++k) {
            minX = std::min(minX, v[k].x);
            maxX = std::max(maxX, v[k].x);
            minY = std::min(minY, v[k].y);
            maxY = std::max(maxY, v[k].y);
        }
        EXPECT_GT(maxX - minX, 0.0f) << "quad " << q / 4 << " has no width";
        EXPECT_GT(maxY - minY, 0.0f) << "quad " << q / 4 << " has no height";
        EXPECT_TRUE(maxX > 0 && minX < view.width && maxY > 0 && minY < view.height)
            << "quad " << q / 4 << " lies outside the view";
    }
    director->setCulling(false);
    director->screenshot(TempFolder().file("frame.png"), nullptr);
    director->setCulling(true);
    EXPECT_LT(culled, quadsSent());
}

}  // namespace
}  // namespace render_test
