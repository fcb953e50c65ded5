// Transforms: bounding boxes of scaled, mirrored, skewed and 3-D rotated sprites; conversions between
// view, design, world and node spaces.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/draw.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "support/core_director.h"

namespace engine {
namespace {

// One row of the table below. Scale acts first, then skew, then the X or Y tilt, then the Z turn.
// For scaleThenSkew the half width 50 doubles to 100 and the 45 degree skew adds the half height
// 25, so x spans 200 - 125 = 75 to 325. Skewing first would double the 25 as well and give 50 to
// 350.
struct BoxCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    std::string name;
    float sx = 1, sy = 1, skewX = 0, skewY = 0;
    Vec3 rot;
    bool flip = false;
    // Smallest x, smallest y, largest x, largest y, in that order: two corners, not an origin and
    // a size. Tilts flatten without perspective, so rotX60 shrinks the half height 25 to 25 * cos
    // 60 = 12.5, giving y from 87.5 to 112.5.
    Rect expected;
};

// A sprite of 100 x 50 at (200, 100), anchored at its centre.
const BoxCase kBoxCases[] = {
    {"plain", 1, 1, 0, 0, {}, false, {150, 75, 250, 125}},
    {"scale2", 2, 2, 0, 0, {}, false, {100, 50, 300, 150}},
    {"scalePerAxis", 0.5f, 2, 0, 0, {}, false, {175, 50, 225, 150}},
    {"mirroredByScale", -1, 1, 0, 0, {}, false, {150, 75, 250, 125}},
    {"mirroredBothAxes", -1, -1, 0, 0, {}, false, {150, 75, 250, 125}},
    {"flipX", 1, 1, 0, 0, {}, true, {150, 75, 250, 125}},
    {"scaleZero", 0, 0, 0, 0, {}, false, {200, 100, 200, 100}},
    {"skewX45", 1, 1, 45, 0, {}, false, {125, 75, 275, 125}},
    {"skewXY", 1, 1, 30, 10, {}, false, {135.566f, 66.184f, 264.434f, 133.816f}},
    {"scaleThenSkew", 2, 1, 45, 0, {}, false, {75, 75, 325, 125}},
    {"rotZ90", 1, 1, 0, 0, {0, 0, 90}, false, {175, 50, 225, 150}},
    {"rotZ45", 1, 1, 0, 0, {0, 0, 45}, false, {146.967f, 46.967f, 253.033f, 153.033f}},
    {"rotX60", 1, 1, 0, 0, {60, 0, 0}, false, {150, 87.5f, 250, 112.5f}},
    {"rotY60", 1, 1, 0, 0, {0, 60, 0}, false, {175, 75, 225, 125}},
    {"rotX90IsEdgeOn", 1, 1, 0, 0, {90, 0, 0}, false, {150, 100, 250, 100}},
    {"cardTilt", 1, 1, 0, 0, {35, 0, 35}, false, {147.296f, 54.546f, 252.704f, 145.454f}},
    {"rotY60Z30", 1, 1, 0, 0, {0, 60, 30}, false, {165.849f, 65.849f, 234.151f, 134.151f}},
    {"squeezedCardTilt", 0.8f, 1, 0, 0, {35, 0, 35}, false, {155.488f, 60.282f, 244.512f, 139.718f}},
};

class BoundingBox : public ::testing::TestWithParam<BoxCase> {};

TEST_P(BoundingBox, IsTheAxisAlignedBoxOfTheTransformedPicture) {
    test::CoreOptions options;
    // Keyed by bare file name, because FakePictures looks up what follows the last slash of the
    // path. The size given here is the sprite's 100 x 50.
    options.pictures = {{"card.png", {100, 50}}};
    test::CoreDirector core(options);
    const BoxCase& c = GetParam();
    auto sprite = Sprite::create("card.png");
    sprite->setPosition(200, 100);
    sprite->setScale(c.sx, c.sy);
    sprite->setSkewX(c.skewX);
    sprite->setSkewY(c.skewY);
    sprite->setRotation3D(c.rot);
    sprite->setFlipX(c.flip);
    const Rect box = sprite->boundingBox();
    // The expected values are rounded to three decimals, hence the tolerance.
    EXPECT_NEAR(box.minX, c.expected.minX, 2e-3);
    EXPECT_NEAR(box.minY, c.expected.minY, 2e-3);
    EXPECT_NEAR(box.maxX, c.expected.maxX, 2e-3);
    EXPECT_NEAR(box.maxY, c.expected.maxY, 2e-3);

    // What is drawn covers exactly the box that hit tests use.
    DrawList list;
    // Drawing with the node-to-parent transform puts the vertices in the parent's space, the same
    // space the bounding box is in, so the two can be compared directly.
    sprite->draw(list, sprite->nodeToParent());
    // An assert and not an expect, since the next line reads the first vertex. The scaleZero case
    // must give four vertices too, all at one point.
    ASSERT_EQ(list.vertices().size(), 4u);
    // Starts from a real vertex: starting from zeros would stretch the box to the origin and spoil
    // its minimum.
    Rect drawn{list.vertices()[0].x, list.vertices()[0].y, list.vertices()[0].x, list.vertices()[0].y};
    for (const Vertex& v : list.vertices()) {
        drawn.minX = std::min(drawn.minX, v.x);
        drawn.minY = std::min(drawn.minY, v.y);
        drawn.maxX = std::max(drawn.maxX, v.x);
        drawn.maxY = std::max(drawn.maxY, v.y);
    }
    EXPECT_NEAR(drawn.minX, box.minX, 1e-3);
    EXPECT_NEAR(drawn.minY, box.minY, 1e-3);
    EXPECT_NEAR(drawn.maxX, box.maxX, 1e-3);
    EXPECT_NEAR(drawn.maxY, box.maxY, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Sprites, BoundingBox, ::testing::ValuesIn(kBoxCases),
                         [](const auto& caseInfo) { return caseInfo.param.name; });

// A tap on the very edge of an object's box finds it, on each of the four edges and the corners.
TEST(Transform, ARectContainsItsEdges) {
    const Rect r{10, 20, 30, 60};
    for (const Vec2 p : {Vec2{10, 40}, Vec2{30, 40}, Vec2{20, 20}, Vec2{20, 60}, Vec2{10, 20}, Vec2{30, 60}})
        EXPECT_TRUE(r.contains(p)) << p.x << "," << p.y;
    // Each point lies 0.01 outside one edge and within the range of the other axis, so one
    // comparison alone has to reject it.
    for (const Vec2 p : {Vec2{9.99f, 40}, Vec2{30.01f, 40}, Vec2{20, 19.99f}, Vec2{20, 60.01f}})
        EXPECT_FALSE(r.contains(p)) << p.x << "," << p.y;
}

// With y pointing up, the middle of the right edge starts 50 to the right of the anchor at (200,
// 100). A clockwise quarter turn puts it 50 below, at (200, 50).
TEST(Transform, PositiveZRotationTurnsClockwiseOnScreen) {
    Node n;
    n.setContentSize({100, 50});
    n.setAnchor({0.5f, 0.5f});
    n.setPosition(200, 100);
    n.setRotation3D({0, 0, 90});
    const Vec2 right = n.convertToWorldSpace({100, 25});  // the middle of the right edge
    EXPECT_NEAR(right.x, 200, 1e-3);
    EXPECT_NEAR(right.y, 50, 1e-3);  // turned down
}

// The node's anchor and position are both at the origin, so the bottom edge stays put and the top,
// 100 up, moves right by 100 * tan 45 = 100.
TEST(Transform, PositiveSkewXLeansTheTopRight) {
    Node n;
    n.setContentSize({100, 100});
    n.setSkewX(45);
    const Vec2 topLeft = n.convertToWorldSpace({0, 100});
    EXPECT_NEAR(topLeft.x, 100, 1e-3);
    EXPECT_NEAR(topLeft.y, 100, 1e-3);
}

TEST(Transform, AnchorIsAFractionOfTheContent) {
    Node n;
    n.setContentSize({40, 20});
    n.setPosition(10, 10);
    EXPECT_EQ(n.boundingBox(), (Rect{10, 10, 50, 30}));  // plain nodes: anchor (0, 0)
    // The position now marks the top right corner: 10 - 40 = -30 and 10 - 20 = -10 give the low
    // corner.
    n.setAnchor({1, 1});
    EXPECT_EQ(n.boundingBox(), (Rect{-30, -10, 10, 10}));
}

// The layer takes its size from the director's design area, so the director has to exist first.
TEST(Transform, LayerScalesAboutTheCentreOfTheDesignArea) {
    test::CoreDirector core;
    auto layer = Layer::create();
    EXPECT_EQ(layer->contentSize(), (Size{1024, 768}));
    EXPECT_EQ(layer->boundingBox(), (Rect{0, 0, 1024, 768}));
    layer->setScale(0.5f);
    EXPECT_EQ(layer->boundingBox(), (Rect{256, 192, 768, 576}));
    // Setting one axis replaces the earlier 0.5 and does not multiply it: half of 1024 * 0.8 is
    // 409.6, so x spans 512 - 409.6 = 102.4 to 921.6.
    layer->setScaleX(0.8f);
    layer->setScaleY(1.0f);
    const Rect box = layer->boundingBox();
    EXPECT_NEAR(box.minX, 102.4, 1e-3);
    EXPECT_NEAR(box.maxX, 921.6, 1e-3);
}

// The root's scale applies to its descendants' offsets but not to its own position: x = 100 + 2 *
// (10 + 1) = 122 and y = 2 * (10 + 2) = 24.
TEST(Transform, NestedNodesCompose) {
    Node root;
    root.setPosition(100, 0);
    root.setScale(2);
    Node* child = root.addChild(std::make_unique<Node>());
    child->setPosition(10, 10);
    Node* grandchild = child->addChild(std::make_unique<Node>());
    grandchild->setPosition(1, 2);
    const Vec2 world = grandchild->convertToWorldSpace({0, 0});
    EXPECT_NEAR(world.x, 122, 1e-4);
    EXPECT_NEAR(world.y, 24, 1e-4);
    const Vec2 back = grandchild->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, 0, 1e-4);
    EXPECT_NEAR(back.y, 0, 1e-4);
}

// View y runs down from the top and design y runs up, so the view's origin is the design's top
// left. In the 800 x 600 view, (400, 150) gives x = 400 * 1024 / 800 = 512 and y = 768 - 150 * 768
// / 600 = 576.
TEST(Transform, ViewPixelsToDesignPointsExactFit) {
    test::CoreOptions options;
    options.viewSize = {2048, 1536};
    test::CoreDirector core(options);
    Director& d = core.director();
    EXPECT_EQ(d.winSize(), (Size{1024, 768}));
    EXPECT_EQ(d.convertToDesign({0, 0}), (Vec2{0, 768}));
    EXPECT_EQ(d.convertToDesign({2048, 1536}), (Vec2{1024, 0}));
    d.setViewSize({800, 600});
    const Vec2 p = d.convertToDesign({400, 150});
    EXPECT_NEAR(p.x, 512, 1e-3);
    EXPECT_NEAR(p.y, 576, 1e-3);
    // Each axis on its own: a wide view squeezes x only.
    d.setViewSize({2000, 768});
    const Vec2 q = d.convertToDesign({1000, 384});
    EXPECT_NEAR(q.x, 512, 1e-3);
    EXPECT_NEAR(q.y, 384, 1e-3);
}

// Scripted and test input goes the other way: design points to view pixels and back lands on the
// point it started from, for windows of every shape.
TEST(Transform, DesignPointsToViewPixelsAndBack) {
    test::CoreDirector core;
    Director& d = core.director();
    const Size views[] = {{1024, 768}, {2048, 1536}, {800, 600}, {800, 1000}, {1280, 720}, {1366, 768}, {333, 4001}};
    // Design points with decimals low on the screen lose bits in a float view y; they must not.
    const Vec2 points[] = {{0, 0},         {1024, 768},       {512, 384},         {100, 700},
                           {639.29f, 336}, {52.76f, 456.88f}, {263.66f, 251.22f}, {1.84f, 20.13f}};
    for (const Size view : views) {
        d.setViewSize(view);
        // The corners are checked on their own because a round trip would also pass if both
        // conversions shared the same mistake.
        const ViewPoint topLeft = d.convertToView({0, 768}), bottomRight = d.convertToView({1024, 0});
        EXPECT_NEAR(topLeft.x, 0, 1e-3);
        EXPECT_NEAR(topLeft.y, 0, 1e-3);
        EXPECT_NEAR(bottomRight.x, view.width, 1e-3);
        EXPECT_NEAR(bottomRight.y, view.height, 1e-3);
        for (const Vec2 p : points) {
            const Vec2 back = d.convertToDesign(d.convertToView(p));
            // Compared exactly, with no tolerance: the way through view pixels must keep enough
            // precision to give back the same float.
            EXPECT_EQ(back.x, p.x) << view.width << "x" << view.height;
            EXPECT_EQ(back.y, p.y) << view.width << "x" << view.height;
        }
    }
}

TEST(Transform, WinSizeIsTheViewUntilADesignResolutionIsSet) {
    test::CoreOptions options;
    options.viewSize = {800, 600};
    // CoreDirector sets a design resolution by default, which would hide the state this test
    // starts from.
    options.designResolution = false;
    test::CoreDirector core(options);
    EXPECT_EQ(core->winSize(), (Size{800, 600}));
    core->setDesignResolution({1024, 768}, FitPolicy::ExactFit);
    EXPECT_EQ(core->winSize(), (Size{1024, 768}));
}

// The screens' touch conversion: view pixels -> design points -> the layer's own space. A layer
// squeezed to 0.8 horizontally gives back the unsqueezed layer point.
TEST(Transform, TouchIntoALayerSqueezedOnOneAxis) {
    test::CoreOptions options;
    options.viewSize = {1280, 720};
    test::CoreDirector core(options);
    auto scene = Scene::create();
    Layer* layer = scene->add(Layer::create());
    layer->setScaleX(0.8f);
    // The scene is moved into the director, and the layer pointer is used afterwards, so the
    // director must outlive those uses.
    core->runWithScene(std::move(scene));

    for (const Vec2 layerPoint : {Vec2{512, 384}, Vec2{100, 50}, Vec2{1000, 700}, Vec2{0, 0}}) {
        // where the squeezed layer shows that point, in design points, then in view pixels
        const Vec2 design{512 + (layerPoint.x - 512) * 0.8f, layerPoint.y};
        // Worked out by hand so that the check does not lean on convertToView. Layer point (100,
        // 50) shows at design x = 512 - 412 * 0.8 = 182.4, so view x = 182.4 * 1.25 = 228 and view
        // y = 718 * 0.9375 = 673.125.
        const ViewPoint view{design.x * 1280.0 / 1024, (768 - design.y) * 720.0 / 768};
        const Vec2 got = layer->convertToNodeSpace(core->convertToDesign(view));
        EXPECT_NEAR(got.x, layerPoint.x, 1e-2);
        EXPECT_NEAR(got.y, layerPoint.y, 1e-2);
    }
}

// The centred 20 x 20 sprite spans 100 - 10 to 100 + 10 on both axes. Were the layer's squeeze
// included, x would run from 174.4 to 190.4.
TEST(Transform, BoundingBoxOfAChildIsInItsParentsSpace) {
    test::CoreOptions options;
    options.pictures = {{"obj.png", {20, 20}}};
    test::CoreDirector core(options);
    auto layer = Layer::create();
    layer->setScaleX(0.8f);
    Sprite* s = layer->add(Sprite::create("obj.png"));
    s->setPosition(100, 100);
    EXPECT_EQ(s->boundingBox(), (Rect{90, 90, 110, 110}));  // the parent's scale plays no part
}

// A zero scale sends every node point to the same place, so no node point can be recovered. The
// conversion answers (0, 0) instead of infinities or NaN.
TEST(Transform, SingularTransformHasNoInverseButDoesNotCrash) {
    Node n;
    n.setScale(0);
    const Vec2 p = n.convertToNodeSpace({3, 4});
    EXPECT_EQ(p, (Vec2{0, 0}));
}

}  // namespace
}  // namespace engine
