// The zoom view: its transform and inverse, zooming about a point, panning, and the clamping that
// keeps the picture over its whole area; a node seen through it is drawn and boxed where it shows.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "engine/node.h"
#include "engine/sprite.h"
#include "engine/zoom_view.h"

namespace engine {
namespace {

struct ZoomCase {
    std::string name;
    float zoom;  // asked for, about `about`
    Vec2 about;  // drawn point that keeps its content
    Vec2 pan;    // then a pan by this much
    float expectedZoom;
    Vec2 expectedOffset;
};

// Over the 1024 x 768 design area.
const ZoomCase kZoomCases[] = {
    {"identity", 1, {512, 384}, {}, 1, {0, 0}},
    {"twiceAboutTheCentre", 2, {512, 384}, {}, 2, {-512, -384}},
    {"twiceAboutTheBottomLeft", 2, {0, 0}, {}, 2, {0, 0}},
    {"twiceAboutTheTopRight", 2, {1024, 768}, {}, 2, {-1024, -768}},
    {"aboutAPointOffCentre", 2, {100, 600}, {}, 2, {-100, -600}},
    {"heldToTheMost", 10, {512, 384}, {}, 3, {-1024, -768}},
    {"heldToTheLeast", 0.5f, {512, 384}, {}, 1, {0, 0}},
    {"panWithinTheEdges", 2, {512, 384}, {100, -50}, 2, {-412, -434}},
    {"panStopsAtTheLeftAndBottomEdges", 2, {512, 384}, {900, 900}, 2, {0, 0}},
    {"panStopsAtTheRightAndTopEdges", 2, {512, 384}, {-900, -900}, 2, {-1024, -768}},
    {"noPanAtZoomOne", 1, {512, 384}, {300, 200}, 1, {0, 0}},
};

class ZoomViewCases : public ::testing::TestWithParam<ZoomCase> {};

TEST_P(ZoomViewCases, ZoomsAndPansWithinThePicture) {
    const ZoomCase& c = GetParam();
    ZoomView view;
    view.zoomAbout(c.about, c.zoom);
    view.panBy(c.pan);
    EXPECT_FLOAT_EQ(view.zoom(), c.expectedZoom);
    EXPECT_FLOAT_EQ(view.offset().x, c.expectedOffset.x);
    EXPECT_FLOAT_EQ(view.offset().y, c.expectedOffset.y);
    // The inverse undoes the transform, and the picture still covers the whole area.
    for (const Vec2 p : {Vec2{0, 0}, Vec2{333, 444}, Vec2{1024, 768}}) {
        const Vec2 back = view.toContent(view.toDrawn(p));
        EXPECT_NEAR(back.x, p.x, 1e-3);
        EXPECT_NEAR(back.y, p.y, 1e-3);
    }
    const Vec2 low = view.toDrawn({0, 0}), high = view.toDrawn({1024, 768});
    EXPECT_LE(low.x, 0.0f);
    EXPECT_LE(low.y, 0.0f);
    EXPECT_GE(high.x, 1024.0f);
    EXPECT_GE(high.y, 768.0f);
    EXPECT_EQ(view.isIdentity(), c.expectedZoom == 1.0f);
}

INSTANTIATE_TEST_SUITE_P(ZoomView, ZoomViewCases, ::testing::ValuesIn(kZoomCases),
                         [](const auto& p) { return p.param.name; });

TEST(ZoomView, KeepsTheContentUnderThePointItZoomsAbout) {
    ZoomView view;
    view.zoomAbout({300, 300}, 2);
    const Vec2 under = view.toContent({400, 500});
    view.zoomAbout({400, 500}, 2.5f);
    const Vec2 drawn = view.toDrawn(under);
    EXPECT_NEAR(drawn.x, 400, 1e-3);
    EXPECT_NEAR(drawn.y, 500, 1e-3);
}

TEST(ZoomView, ResetAndABadZoomLeaveNoTrace) {
    ZoomView view;
    view.zoomAbout({512, 384}, 2);
    view.zoomAbout({512, 384}, std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(view.zoom(), 2);
    view.panBy({std::numeric_limits<float>::quiet_NaN(), 0});
    EXPECT_EQ(view.toDrawn({0, 0}).x, 0.0f);  // the bad pan puts the picture at its edge, not nowhere
    view.reset();
    EXPECT_TRUE(view.isIdentity());
}

TEST(ZoomView, ANodeSeenThroughItIsBoxedWhereItIsDrawnAndUntouchedAtZoomOne) {
    auto sprite = Sprite::create("");
    sprite->setContentSize({100, 50});
    sprite->setPosition(200, 100);
    const Rect plain = sprite->boundingBox();
    auto view = std::make_shared<ZoomView>();
    sprite->setZoomView(view);
    EXPECT_EQ(sprite->boundingBox(), plain);

    view->zoomAbout({0, 0}, 2);
    const Rect zoomed = sprite->boundingBox();
    EXPECT_FLOAT_EQ(zoomed.minX, 300);
    EXPECT_FLOAT_EQ(zoomed.minY, 150);
    EXPECT_FLOAT_EQ(zoomed.maxX, 500);
    EXPECT_FLOAT_EQ(zoomed.maxY, 250);
    EXPECT_EQ(sprite->position(), (Vec2{200, 100}));  // its own place does not change
}

}  // namespace
}  // namespace engine
