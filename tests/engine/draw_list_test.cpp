// The draw list: merging of quads and the fade of a range of vertices.
#include "engine/draw.h"

#include <gtest/gtest.h>

#include "engine/texture.h"

namespace engine {
namespace {

// The vertices keep their defaults, because merging depends only on texture and blend.
void quad(DrawList& list, const Texture* t, BlendFunc blend = {}) {
    const Vertex v[4] = {};
    list.addQuad(t, blend, v);
}

TEST(DrawList, MergesQuadsOfTheSameTextureAndBlend) {
    Texture a, b;
    DrawList list;
    quad(list, &a);
    quad(list, &a);
    quad(list, &b);
    quad(list, &b, BlendFunc{770, 1});
    quad(list, &a);
    // Five quads give four commands: the first two merge, the changed blend splits the b pair, and
    // the last a quad stays separate because only neighbours merge. At four vertices a quad, b
    // starts at 8 and the last at 16.
    ASSERT_EQ(list.commands().size(), 4u);
    EXPECT_EQ(list.commands()[0].quadCount, 2u);
    EXPECT_EQ(list.commands()[1].firstVertex, 8u);
    EXPECT_EQ(list.commands()[2].blend.dst, 1);
    EXPECT_EQ(list.commands()[3].firstVertex, 16u);
    EXPECT_EQ(list.vertices().size(), 20u);
    list.clear();
    EXPECT_TRUE(list.commands().empty());
    EXPECT_TRUE(list.vertices().empty());
}

TEST(DrawList, FadeFromMultipliesAlphaOfTheRest) {
    Texture a;
    DrawList list;
    quad(list, &a);
    quad(list, &a);
    // Vertex 4 starts the second quad, and 255 * 0.5 = 127.5 rounds to 128.
    list.fadeFrom(4, 0.5f);
    EXPECT_EQ(list.vertices()[3].a, 255);
    EXPECT_EQ(list.vertices()[4].a, 128);
    list.fadeFrom(0, 0.0f);
    EXPECT_EQ(list.vertices()[0].a, 0);
    EXPECT_EQ(list.vertices()[7].a, 0);
}

}  // namespace
}  // namespace engine
