/*
 * Checks the JSON text that the engine produces for its state, from single values up to a whole
 * scene. The writer is tested first, for number format, escaping and separators, because the dumps
 * are built on it. The dump tests then compare exact strings, so the order of the fields is part
 * of what they fix. Adding, renaming or moving a dumped field means updating those strings.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/director.h"
#include "engine/dump.h"
#include "engine/json.h"
#include "engine/node.h"
#include "engine/particles.h"
#include "engine/scene.h"
#include "engine/store.h"
#include "support/test_director.h"

namespace {

using namespace engine;

TEST(JsonWriter, NumbersHaveAtMostTwoDecimals) {
    // Values are rounded to two decimals and lose trailing zeros, so 2.999 becomes 3. A result of
    // zero carries no sign, as -0.001 shows. NaN and infinity become null because JSON has no
    // numbers for them.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {1, "1"},
        {0.5, "0.5"},
        {612.08, "612.08"},
        {613.08527, "613.09"},
        {599.6455, "599.65"},
        {2.999, "3"},
        {100, "100"},
        {-1.5, "-1.5"},
        {-0.001, "0"},
        {-0.0, "0"},
        {0.1f, "0.1"},
        {1e6, "1000000"},
        {std::nan(""), "null"},
        {std::numeric_limits<double>::infinity(), "null"},
    };
    for (const auto& c : cases) {
        JsonWriter out;
        out.value(c.value);
        EXPECT_EQ(out.str(), c.text) << c.value;
    }
}

TEST(JsonWriter, StringsAreEscaped) {
    // The input is a std::string so that it can hold a zero byte; that row passes its length, 6,
    // because a plain literal would end at the zero. A byte that is not valid UTF-8 turns into the
    // replacement character U+FFFD.
    const struct {
        std::string in;
        const char* out;
    } cases[] = {
        {"plain", "\"plain\""},
        {"say \"hi\"\\", "\"say \\\"hi\\\"\\\\\""},
        {"line\nnext\ttab\r\b\f", "\"line\\nnext\\ttab\\r\\b\\f\""},
        {std::string("nul\0x\x1f", 6), "\"nul\\u0000x\\u001f\""},
        {"caf\xc3\xa9 \xe2\x82\xac", "\"caf\xc3\xa9 \xe2\x82\xac\""},  // UTF-8 passes through
        {"bad \xff byte \xc3", "\"bad \\ufffd byte \\ufffd\""},        // stray bytes do not
    };
    for (const auto& c : cases) {
        JsonWriter out;
        out.value(c.in);
        EXPECT_EQ(out.str(), c.out);
    }
}

TEST(JsonWriter, SeparatesMembersAndElements) {
    JsonWriter out;
    out.beginObject();
    out.field("a", 1);
    out.key("list");
    out.beginArray();
    out.value(true);
    out.beginObject();
    out.endObject();
    out.null();
    out.endArray();
    out.field("s", "x");
    out.endObject();
    EXPECT_EQ(out.str(), R"({"a":1,"list":[true,{},null],"s":"x"})");
    // Must reset the separator state as well as the text, or the next value would start with a
    // comma.
    out.clear();
    out.value(2);
    EXPECT_EQ(out.str(), "2");
}

// A node of a screen-like class: its own dump fields and a state object.
class Probe : public Node {
public:
    std::string_view typeName() const override { return "Probe"; }
    void writeDumpFields(JsonWriter& out) const override {
        Node::writeDumpFields(out);
        // Lands between type and x in the finished dump.
        out.field("text", "hi");
    }
    // Decides whether the node gets a "state" member at all; the plain root in the test below has
    // none.
    bool hasState() const override { return true; }
    // Writes members only, since the dump puts the braces around them.
    void writeState(JsonWriter& out) const override { out.field("foundCount", 3); }
};

class Dump : public ::testing::Test {
protected:
    test::TestDirector env_;
};

TEST_F(Dump, NodeTreeInDrawOrder) {
    Node root;
    root.setPosition(10, 20);
    root.setContentSize({100, 50});
    ParticleConfig idle;  // a system with no pool emits nothing
    root.addChild(ParticleSystem::createWithConfig(idle), 2);
    auto probe = std::make_unique<Probe>();
    probe->setPosition(-3.5f, 612.08f);
    probe->setScale(0.5f, 2.0f);
    probe->setRotation3D({10, 20, 30});
    probe->setOpacity(128);
    probe->setVisible(false);
    probe->setFlipX(true);
    // Added second but dumped first, because children are listed by z and -1 comes before 2.
    root.addChild(std::move(probe), -1, 7);

    JsonWriter out;
    dumpNode(root, out);
    // The root's bbox holds two corners: 10 + 100 = 110 and 20 + 50 = 70. The probe has no content
    // size, so its box shrinks to its position.
    EXPECT_EQ(out.str(),
              R"({"type":"Node","x":10,"y":20,"sx":1,"sy":1,"skewX":0,"skewY":0,"rot":[0,0,0],"opacity":255,)"
              R"("visible":true,"flipX":false,"tag":null,"z":0,"actions":0,"bbox":[10,20,110,70],"children":[)"
              R"({"type":"Probe","text":"hi","x":-3.5,"y":612.08,"sx":0.5,"sy":2,"skewX":0,"skewY":0,)"
              R"("rot":[10,20,30],"opacity":128,"visible":false,"flipX":true,"tag":7,"z":-1,"actions":0,)"
              R"("bbox":[-3.5,612.08,-3.5,612.08],"state":{"foundCount":3},"children":[]},)"
              R"({"type":"ParticleSystem","file":"","x":0,"y":0,"sx":1,"sy":1,"skewX":0,)"
              R"("skewY":0,"rot":[0,0,0],"opacity":255,"visible":true,"flipX":false,"tag":null,"z":2,)"
              R"("actions":0,"emitting":false,"bbox":[0,0,0,0],"children":[]}]})");
}

TEST_F(Dump, SceneDumpHoldsFrameGlobalsStoreAndScene) {
    Director& director = env_.director();
    director.store().setInt("totalHint", 3);
    director.store().setFloat("adScaleRatio", 0.5f);
    // Writes into an object that dumpScene has already opened.
    const auto globals = [](JsonWriter& out) {
        out.field("whichBunch", 2);
        out.field("isIphone5", false);
    };
    // Nothing has run yet, so the frame is 0 and the scene null. The store lists adScaleRatio
    // first although totalHint was set first.
    EXPECT_EQ(dumpScene(director, globals),
              R"({"frame":0,"time":0,"transition":false,"globals":{"whichBunch":2,"isIphone5":false},)"
              R"("store":{"adScaleRatio":0.5,"totalHint":3},"scene":null})");

    director.runWithScene(Scene::create());
    director.stepFrame(1.0f / 60);
    const std::string dump = dumpScene(director, {});
    // One step of 1/60 s is 0.0167, written as 0.02. An empty globals function still gives an
    // empty object.
    EXPECT_NE(dump.find(R"({"frame":1,"time":0.02,"transition":false,"globals":{},)"), std::string::npos) << dump;
    EXPECT_NE(dump.find(R"("scene":{"type":"Scene",)"), std::string::npos) << dump;
    // The dump has to stay on one line.
    EXPECT_EQ(dump.find('\n'), std::string::npos);
}

}  // namespace
