// Sprites, labels, layers and the texture cache.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/draw.h"
#include "engine/json.h"
#include "engine/label.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "support/core_director.h"

namespace engine {
namespace {

// Supplies the picture names and sizes that the sprite tests base their numbers on. A name not
// listed here, such as nothing.png, behaves as a missing picture and gives a sprite of size zero.
test::CoreOptions withPictures() {
    test::CoreOptions o;
    o.pictures = {{"hint.png", {64, 32}}, {"panel.png", {400, 100}}};
    return o;
}

TEST(Sprite, TakesItsSizeFromThePictureAndIsCentred) {
    test::CoreDirector core(withPictures());
    auto s = Sprite::create("hint.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->contentSize(), (Size{64, 32}));
    EXPECT_EQ(s->anchor(), (Vec2{0.5f, 0.5f}));
    EXPECT_EQ(s->file(), "hint.png");
    ASSERT_NE(s->texture(), nullptr);
    EXPECT_TRUE(s->texture()->valid);
    EXPECT_EQ(s->typeName(), "Sprite");
}

TEST(Sprite, EachPictureIsDecodedOnce) {
    test::CoreDirector core(withPictures());
    auto a = Sprite::create("hint.png");
    auto b = Sprite::create("hint.png");
    // Compares the pointers, not the contents: two sprites of one file must share a single texture
    // object, which is why the cache ends with one entry.
    EXPECT_EQ(a->texture(), b->texture());
    // Loads are counted under the resolved path, so the key needs the /assets/ prefix although the
    // sprite was created with the bare name.
    EXPECT_EQ(core.counts.loads["/assets/hint.png"], 1);
    EXPECT_EQ(core->textures().size(), 1u);
}

// No pictures are set up here, so both sprites ask for a file that does not exist. The second
// request must not report it again, and drawing a frame with both in the layer must add no
// commands.
TEST(Sprite, MissingPictureGivesAnEmptySpriteAndOneDiagnostic) {
    test::CoreOptions options;
    options.renderer = true;
    test::CoreDirector core(options);
    Layer* layer = core.runLayer();
    Sprite* a = layer->add(Sprite::create("missing.png"));
    layer->add(Sprite::create("missing.png"));
    EXPECT_EQ(a->contentSize(), (Size{0, 0}));
    // A missing picture still yields a texture object, so the pointer alone does not tell whether
    // there is something to draw; the valid flag does.
    ASSERT_NE(a->texture(), nullptr);
    EXPECT_FALSE(a->texture()->valid);
    ASSERT_EQ(core.diagnostics.size(), 1u);
    EXPECT_NE(core.diagnostics[0].find("cannot load picture missing.png"), std::string::npos);
    core.frames(1);
    EXPECT_TRUE(core->drawList().commands().empty());
}

TEST(Sprite, SetTextureChangesPictureAndSize) {
    test::CoreDirector core(withPictures());
    auto s = Sprite::create("hint.png");
    s->setTexture("panel.png");
    EXPECT_EQ(s->contentSize(), (Size{400, 100}));
    EXPECT_EQ(s->file(), "panel.png");
    // Changing to a missing picture must bring the size down to zero, not leave the 400 by 100 of
    // the picture before it.
    s->setTexture("nothing.png");
    EXPECT_EQ(s->contentSize(), (Size{0, 0}));
}

TEST(Sprite, DrawsOneQuadWithItsOpacityAndMirroring) {
    test::CoreDirector core(withPictures());
    auto s = Sprite::create("hint.png");
    s->setPosition(100, 100);
    s->setOpacity(128);
    DrawList list;
    s->draw(list, s->nodeToParent());
    ASSERT_EQ(list.vertices().size(), 4u);
    // Vertex 0 is the bottom left corner and vertex 2 the top right. The 64 by 32 picture is
    // centred on (100, 100), so x runs from 100 - 32 = 68 to 132 and y from 100 - 16 = 84 to 116.
    const Vertex& bl = list.vertices()[0];
    const Vertex& tr = list.vertices()[2];
    EXPECT_FLOAT_EQ(bl.x, 68);
    EXPECT_FLOAT_EQ(bl.y, 84);
    EXPECT_FLOAT_EQ(tr.x, 132);
    EXPECT_FLOAT_EQ(tr.y, 116);
    EXPECT_EQ(bl.a, 128);
    EXPECT_EQ(bl.u, 0.0f);
    EXPECT_EQ(bl.v, 1.0f);  // v from the picture's top
    EXPECT_EQ(tr.u, 1.0f);
    s->setFlipX(true);
    // The list is emptied first so that indexes 0 and 2 again mean the corners of the quad drawn
    // next, now with u swapped between left and right.
    list.clear();
    s->draw(list, s->nodeToParent());
    EXPECT_EQ(list.vertices()[0].u, 1.0f);
    EXPECT_EQ(list.vertices()[2].u, 0.0f);
    EXPECT_FLOAT_EQ(list.vertices()[0].x, 68);  // the box stays
}

TEST(Sprite, DumpFieldsNameTheFile) {
    test::CoreDirector core(withPictures());
    auto s = Sprite::create("hint.png");
    JsonWriter out;
    out.beginObject();
    s->writeDumpFields(out);
    out.endObject();
    EXPECT_NE(out.str().find("\"file\""), std::string::npos);
    EXPECT_NE(out.str().find("hint.png"), std::string::npos);
}

// There is no CoreDirector in this test on purpose: creating a sprite must still return an object,
// with size zero, and not fail for want of a texture cache.
TEST(Sprite, WithoutADirectorIsEmpty) {
    auto s = Sprite::create("hint.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->contentSize(), (Size{0, 0}));
}

TEST(Label, UsesTheDefaultFontAndFitsTheText) {
    test::CoreDirector core;
    auto l = Label::create("12");
    EXPECT_EQ(l->font(), Label::kDefaultFont);
    EXPECT_EQ(l->fontSize(), Label::kDefaultFontSize);
    // The test core's text measures 10 units per character whatever the font size, and is as high
    // as the font size. "12" is therefore 20 wide, and "2:59" at size 17 in the next test is 40 by
    // 17.
    EXPECT_EQ(l->contentSize(), (Size{20, Label::kDefaultFontSize}));
    EXPECT_EQ(l->anchor(), (Vec2{0.5f, 0.5f}));
    EXPECT_EQ(l->renderCount(), 1);
    ASSERT_EQ(core.counts.fontPaths.size(), 1u);
    EXPECT_EQ(core.counts.fontPaths[0], "/assets/default.ttf");
    EXPECT_EQ(l->typeName(), "Label");
}

TEST(Label, SettingTheCurrentTextDoesNoWork) {
    test::CoreDirector core;
    auto l = Label::createWithFont("3:00", "arial.ttf", 17);
    // The version is noted before the loop because it rises when the text is rendered again. An
    // equal version afterwards shows that the texture was left alone, which the render counts by
    // themselves would not.
    const std::uint64_t version = l->texture()->version;
    EXPECT_EQ(core.counts.textRenders, 1);
    for (int i = 0; i < 100; ++i) l->setText("3:00");
    EXPECT_EQ(l->renderCount(), 1);
    EXPECT_EQ(core.counts.textRenders, 1);
    EXPECT_EQ(l->texture()->version, version);
    // A text of the same length still has to be rendered: the comparison is on the characters, not
    // on the size of the result.
    l->setText("2:59");
    EXPECT_EQ(l->renderCount(), 2);
    EXPECT_EQ(core.counts.textRenders, 2);
    EXPECT_GT(l->texture()->version, version);
    EXPECT_EQ(l->text(), "2:59");
    EXPECT_EQ(l->contentSize(), (Size{40, 17}));
}

TEST(Label, FontAndAlignmentAreKept) {
    test::CoreDirector core;
    auto l = Label::createWithFont("7", "arial.ttf", 35, {}, HAlign::Left, VAlign::Top);
    EXPECT_EQ(l->font(), "arial.ttf");
    EXPECT_EQ(l->fontSize(), 35.0f);
    EXPECT_EQ(l->hAlign(), HAlign::Left);
    EXPECT_EQ(l->vAlign(), VAlign::Top);
    EXPECT_EQ(core.counts.fontPaths.back(), "/assets/arial.ttf");
}

TEST(Label, FixedDimensionsKeepTheBoxAndAlignTheText) {
    test::CoreDirector core;
    // The text "ab" is 20 wide in a box of 100, so aligned right it starts at 100 - 20 = 80, and
    // aligned to the bottom it starts at 0. The content size stays that of the box.
    auto l = Label::createWithFont("ab", "arial.ttf", 10, {100, 50}, HAlign::Right, VAlign::Bottom);
    EXPECT_EQ(l->contentSize(), (Size{100, 50}));
    DrawList list;
    // With the identity transform the vertices come out in the label's own coordinates, so the
    // anchor and position play no part in the numbers.
    l->draw(list, Affine{});
    ASSERT_EQ(list.vertices().size(), 4u);
    EXPECT_FLOAT_EQ(list.vertices()[0].x, 80);
    EXPECT_FLOAT_EQ(list.vertices()[0].y, 0);
}

TEST(Label, DrawsLikeASpriteAndDumpsItsText) {
    test::CoreDirector core;
    auto l = Label::create("hello");
    l->setOpacity(10);
    DrawList list;
    l->draw(list, l->nodeToParent());
    ASSERT_EQ(list.vertices().size(), 4u);
    EXPECT_EQ(list.vertices()[0].a, 10);
    JsonWriter out;
    out.beginObject();
    l->writeDumpFields(out);
    out.endObject();
    EXPECT_NE(out.str().find("\"text\""), std::string::npos);
    EXPECT_NE(out.str().find("hello"), std::string::npos);
}

// An empty text gives a label of size zero that adds no vertices at all, not a quad without area.
TEST(Label, EmptyTextDrawsNothing) {
    test::CoreDirector core;
    auto l = Label::create("");
    EXPECT_EQ(l->contentSize(), (Size{0, 0}));
    DrawList list;
    l->draw(list, Affine{});
    EXPECT_TRUE(list.vertices().empty());
}

TEST(Layer, CoversTheDesignArea) {
    test::CoreOptions options;
    // The view differs from the 1024 by 768 design area in both size and shape, so a layer or
    // scene that took its size from the view would fail here.
    options.viewSize = {1920, 1080};
    test::CoreDirector core(options);
    auto layer = Layer::create();
    EXPECT_EQ(layer->contentSize(), (Size{1024, 768}));
    EXPECT_EQ(layer->anchor(), (Vec2{0.5f, 0.5f}));
    EXPECT_EQ(layer->position(), (Vec2{0, 0}));
    EXPECT_EQ(layer->typeName(), "Layer");
    auto scene = Scene::create();
    EXPECT_EQ(scene->contentSize(), (Size{1024, 768}));
    EXPECT_EQ(scene->typeName(), "Scene");
}

// Without a director there is no design size to ask for, so the layer falls back to the same 1024
// by 768.
TEST(Layer, WithoutADirectorIsTheDefaultDesignArea) {
    auto layer = Layer::create();
    EXPECT_EQ(layer->contentSize(), (Size{1024, 768}));
}

}  // namespace
}  // namespace engine
