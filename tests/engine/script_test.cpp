/*
 * Checks the text scripts that drive the engine, first turning lines into commands and then
 * running those commands against a Director. The parse tests go through parse(), which lets
 * knownHost judge host callbacks, and look at the commands returned or at the line and reason left
 * in the ScriptError. The run tests use the ScriptRun fixture, whose run() parses in the same way
 * and hands the result to runScript. What a script did is then read from the input recorded by the
 * scene's probe node, from the Director's frame count and from the hooks that the test supplied.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/director.h"
#include "engine/events.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/script.h"
#include "support/test_director.h"

namespace {

using namespace engine;
using Kind = ScriptCommand::Kind;

// Accepts a name only together with its exact argument: successVideo with none, scaleUpView with
// "1.5". This lets the tests tell an unknown name from a known name with a wrong argument.
bool knownHost(const std::string& name, const std::string& arg) {
    return (name == "successVideo" && arg.empty()) || (name == "scaleUpView" && arg == "1.5");
}

// The result is empty when a line is refused, and error then holds the line and the reason.
std::optional<std::vector<ScriptCommand>> parse(const std::string& text, ScriptError& error) {
    std::istringstream in(text);
    return parseScript(in, &error, knownHost);
}

TEST(ScriptParse, BadLinesAreNamedWithTheReason) {
    const struct {
        const char* text;
        int line;
        const char* why;
    } cases[] = {
        {"wait\n", 1, "usage: wait S"},
        {"# comment\n\n  wait abc  \n", 3, "'abc' is not a number"},
        {"wait -1", 1, "out of range"},
        {"wait nan", 1, "'nan' is not a number"},
        {"wait 1e300", 1, "out of range"},
        {"frames 10\nframes 1.5\n", 2, "'1.5' is not a whole number"},
        {"frames -1", 1, "out of range"},
        {"frames 99999999999999999999999", 1, "out of range"},
        {"tap 1", 1, "usage: tap X Y"},
        {"down 1 2 3", 1, "usage: down X Y"},
        {"move x 2", 1, "'x' is not a number"},
        {"key home", 1, "'home' is not a whole number"},
        {"key back now", 1, "usage: key back"},
        {"dump now", 1, "usage: dump"},
        {"tap 1 2\nTap 1 2", 2, "unknown command 'Tap'"},
        {"host", 1, "usage: host NAME [ARG]"},
        {"host nosuch", 1, "unknown host callback 'nosuch'"},
        {"host scaleUpView abc", 1, "unknown host callback or argument 'scaleUpView abc'"},
        {"host successVideo a b", 1, "usage: host"},
        {"screenshot   # no file", 1, "usage: screenshot FILE"},
        {"pinch 1 2", 1, "usage: pinch X Y SCALE"},
        {"pinch 1 2 0", 1, "out of range"},
        {"wheel 1 2 500", 1, "out of range"},
        {"wheel 1 2 0.5", 1, "'0.5' is not a whole number"},
        {"pan 1 2 3", 1, "usage: pan X1 Y1 X2 Y2"},
        {"dt", 1, "usage: dt S"},
        {"dt 0.1\nwait 1\ndt 0.5 s", 3, "usage: dt S"},
    };
    for (const auto& c : cases) {
        ScriptError error;
        EXPECT_FALSE(parse(c.text, error)) << c.text;
        EXPECT_EQ(error.line, c.line) << c.text;
        EXPECT_NE(error.why.find(c.why), std::string::npos) << c.text << " -> " << error.why;
    }
}

// Every number of a script passes one check: finite, in its range, and the same run limit (six hours
// of virtual time) whether it is given in seconds or in frames.
TEST(ScriptParse, NumbersOutsideTheirLimitsAreRefused) {
    // Six hours at 60 frames a second are 21600 * 60 = 1296000 frames, so 1296001 is the first
    // count refused. With dt 0.001 the same frame limit is reached after 1296 seconds, and 1296.01
    // would need 1296010 frames. The table also keeps two refusals apart: 1e39 is read as a number
    // and fails its range, while 1e400 is too large for a double and is reported as not a number.
    const struct {
        const char* text;
        const char* why;
    } refused[] = {
        {"frames 2147483647", "out of range"},
        {"frames 1296001", "out of range"},
        {"wait 21600.02", "out of range"},
        {"wait 1e300", "out of range"},
        {"wait inf", "not a number"},
        {"tap 1e39 300", "out of range"},
        {"tap 300 -1e39", "out of range"},
        {"down 100001 0", "out of range"},
        {"tap 1e400 3", "'1e400' is not a number"},
        {"tap nan 3", "not a number"},
        {"tap 0x10 3", "not a number"},
        {"tap 1,5 3", "not a number"},
        {"key 2147483648", "out of range"},
        {"key -1", "out of range"},
        {"frames +", "not a whole number"},
        {"wait .", "not a number"},
        {"wait 1e", "not a number"},
        {"dt 0", "out of range"},
        {"dt -0.1", "out of range"},
        {"dt 21600.5", "out of range"},
        {"dt nan", "not a number"},
        // The run limit counts a wait's frames at the length in force.
        {"dt 0.001\nwait 1296.01", "'1296.01' is more than 1296000 frames of 0.001 s"},
    };
    for (const auto& c : refused) {
        ScriptError error;
        EXPECT_FALSE(parse(c.text, error)) << c.text;
        EXPECT_NE(error.why.find(c.why), std::string::npos) << c.text << " -> " << error.why;
    }
    // The limits themselves are allowed, including 1296 seconds at dt 0.001, which is exactly
    // 1296000 frames. The other entries fix the accepted spellings: a missing digit on one side of
    // the point, a capital E and a leading sign.
    const char* accepted[] = {"frames 1296000", "wait 21600", "tap -100000 100000", "tap .5 5.", "wait 1E2",
                              "key 2147483647", "tap +3 -0",  "dt 0.000001",        "dt 21600",  "dt 0.001\nwait 1296"};
    for (const char* text : accepted) {
        ScriptError error;
        EXPECT_TRUE(parse(text, error)) << text << " -> " << error.why;
    }
}

// The longest line is 4096 characters, its line end (LF or CR LF) not counted.
TEST(ScriptParse, TheLongestLineIsTheSameWithEitherLineEnd) {
    // "wait 1 #" is 8 characters long, so the padding brings the line to exactly 4096. The padding
    // sits in a comment, which shows that comments count towards the length.
    const std::string longest = "wait 1 #" + std::string(4096 - 8, 'x');
    for (const char* end : {"\n", "\r\n"}) {
        ScriptError error;
        // If the CR were counted, the CR LF round would see 4097 characters and fail here. The
        // short line after it checks that reading goes on properly behind a line of full length.
        EXPECT_TRUE(parse(longest + end + "frames 1" + end, error)) << error.why;
        EXPECT_FALSE(parse(longest + "x" + end, error));
        EXPECT_NE(error.why.find("longer than 4096 characters"), std::string::npos) << error.why;
    }
}

// A message quotes a short, printable excerpt of what was wrong, whatever the line holds.
TEST(ScriptParse, MessagesQuoteAShortPrintableExcerpt) {
    const std::string huge(1 << 20, 'x');
    // The NUL is appended as a char, because a string made from a literal would end at it. The
    // line then has the words "1\02" and "3", so it is the first number that is bad, not the count
    // of arguments.
    const std::string withNul = std::string("tap 1") + '\0' + "2 3";
    const std::string lines[] = {"wait " + huge, huge,           "tap 1 " + huge,
                                 withNul,        "host " + huge, std::string("wait \x01\x7f\xff")};
    for (const std::string& line : lines) {
        ScriptError error;
        EXPECT_FALSE(parse(line, error));
        EXPECT_LE(error.why.size(), 120u) << error.why.substr(0, 200);
        for (const char c : error.why) {
            // Where char is signed, a byte such as 0xff would be negative and would be printed as
            // -1 in the failure message.
            const auto u = static_cast<unsigned char>(c);
            EXPECT_TRUE(u >= 0x20 && u < 0x7f) << "byte " << int(u) << " in " << error.why.substr(0, 200);
        }
    }
    ScriptError error;
    EXPECT_FALSE(parse(withNul, error));
    // The NUL appears as the four visible characters \x00, followed by the 2 that stood after it.
    EXPECT_NE(error.why.find("'1\\x002'"), std::string::npos) << error.why;
}

TEST(ScriptParse, ReadsEveryCommand) {
    ScriptError error;
    const auto script = parse(
        "wait 0.5\r\n# a comment\n\nframes 3 # trailing comment\ntap 100 200.5\nkey back\nkey 82\n"
        "host scaleUpView 1.5\nhost successVideo\nscreenshot shots/main menu.png\ndump\nbackground\nforeground\n"
        "down 1 2\nmove 3 4\nup 5 6\ncancel 7 8",
        error);
    ASSERT_TRUE(script) << error.line << ": " << error.why;
    const std::vector<ScriptCommand>& s = *script;
    ASSERT_EQ(s.size(), 15u);
    EXPECT_EQ(s[0].kind, Kind::Wait);
    EXPECT_EQ(s[0].seconds, 0.5);
    EXPECT_EQ(s[1].kind, Kind::Frames);
    EXPECT_EQ(s[1].frames, 3);
    EXPECT_EQ(s[1].line, 4);
    EXPECT_EQ(s[2].kind, Kind::Tap);
    EXPECT_EQ(s[2].y, 200.5f);
    EXPECT_EQ(s[3].key, kKeyBack);
    EXPECT_EQ(s[4].key, 82);
    EXPECT_EQ(s[5].name, "scaleUpView");
    EXPECT_EQ(s[5].arg, "1.5");
    EXPECT_EQ(s[6].arg, "");
    EXPECT_EQ(s[7].kind, Kind::Screenshot);
    // The space belongs to the file name: screenshot takes the rest of the line, not just one
    // word.
    EXPECT_EQ(s[7].name, "shots/main menu.png");
    EXPECT_EQ(s[8].kind, Kind::Dump);
    EXPECT_EQ(s[9].kind, Kind::Background);
    EXPECT_EQ(s[10].kind, Kind::Foreground);
    const Kind touches[] = {Kind::Down, Kind::Move, Kind::Up, Kind::Cancel};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(s[11 + i].kind, touches[i]);
        // The four touch lines carry x values 1, 3, 5 and 7, so 1 + 2 * i matches each with its
        // own line.
        EXPECT_EQ(s[11 + i].x, 1.0f + 2 * i);
    }
}

// A running scene whose one node records the input it gets, in design points.
class ScriptRun : public ::testing::Test {
protected:
    // Touches, wheel and pan arrive in view pixels, and the listeners convert them back to design
    // points. The tests can then compare them with the numbers written in the script. No moved
    // callback is set, so moves leave no trace in events_.
    void SetUp() override {
        auto scene = Scene::create();
        Node* probe = scene->addChild(std::make_unique<Node>());
        Director& director = env_.director();
        TouchListener touch;
        touch.began = [this, &director](const Touch& t) {
            events_.push_back("began");
            points_.push_back(director.convertToDesign(t.view));
            return true;
        };
        touch.ended = [this, &director](const Touch& t) {
            events_.push_back("ended");
            points_.push_back(director.convertToDesign(t.view));
        };
        probe->addTouchListener(std::move(touch));
        KeyListener keys;
        keys.pressed = [this](int code) { events_.push_back("pressed " + std::to_string(code)); };
        keys.released = [this](int code) { events_.push_back("released " + std::to_string(code)); };
        probe->addKeyListener(std::move(keys));
        ViewListener view;
        view.wheel = [this, &director](ViewPoint at, float steps) {
            events_.push_back("wheel " + std::to_string(static_cast<int>(steps)));
            points_.push_back(director.convertToDesign(at));
        };
        view.pan = [this, &director](ViewPoint from, ViewPoint to) {
            events_.push_back("pan");
            points_.push_back(director.convertToDesign(from));
            points_.push_back(director.convertToDesign(to));
        };
        probe->addViewListener(std::move(view));
        director.runWithScene(std::move(scene));
    }

    // A script that doesn't parse is recorded as a test failure here. A test that expects false
    // from run() therefore can't pass because of a typing error in its script, only through a
    // command that fails while running.
    bool run(const std::string& text, const ScriptHooks& hooks, ScriptError& error) {
        const auto script = parse(text, error);
        EXPECT_TRUE(script) << error.why;
        return script && runScript(env_.director(), *script, hooks, &error);
    }

    test::TestDirector env_{{.viewSize = {800, 600}, .pictures = {}}};
    std::vector<std::string> events_;
    std::vector<Vec2> points_;
};

TEST_F(ScriptRun, RunsFramesInputAndHooks) {
    std::vector<std::string> printed, hostCalls;
    ScriptHooks hooks;
    hooks.print = [&](const std::string& line) { printed.push_back(line); };
    hooks.dump = [] { return std::string("{}"); };
    hooks.host = [&](const std::string& name, const std::string& arg) {
        hostCalls.push_back(name + "(" + arg + ")");
        return true;
    };
    ScriptError error;
    ASSERT_TRUE(run("frames 1\nwait 0.5\ntap 100 200\nkey back\ndump\nhost scaleUpView 1.5\n", hooks, error))
        << error.line << ": " << error.why;
    // One frame, plus 0.5 s at 1/60 s, which is 30 frames. The tap, key, dump and host lines add
    // none.
    EXPECT_EQ(env_.director().frameCount(), 31u);
    EXPECT_EQ(events_, (std::vector<std::string>{"began", "ended", "pressed 6", "released 6"}));
    ASSERT_EQ(points_.size(), 2u);
    for (Vec2 p : points_) {
        EXPECT_NEAR(p.x, 100, 1e-3);  // design points survive the trip through view pixels
        EXPECT_NEAR(p.y, 200, 1e-3);
    }
    // The dump hook supplies just "{}"; the word "scene" in front is added by the runner before it
    // calls print.
    EXPECT_EQ(printed, (std::vector<std::string>{"scene {}"}));
    EXPECT_EQ(hostCalls, (std::vector<std::string>{"scaleUpView(1.5)"}));
}

TEST_F(ScriptRun, PinchWheelAndPanReachTheSceneBetweenTwoFrames) {
    ScriptError error;
    ASSERT_TRUE(run("pinch 400 300 2\nwheel 100 200 -2\npan 10 20 30 40\n", {}, error)) << error.why;
    // No frame has run, so all the input was delivered directly while the script was read through.
    EXPECT_EQ(env_.director().frameCount(), 0u);
    EXPECT_EQ(events_, (std::vector<std::string>{"began", "began", "ended", "ended", "wheel -2", "pan"}));
    // In order of arrival: the two fingers land 50 to either side of x 400, and at scale 2 they
    // lift 100 to either side, so their distance grows from 100 to 200. Then come the wheel's
    // point and the two ends of the pan.
    const Vec2 expected[] = {{350, 300}, {450, 300}, {300, 300}, {500, 300}, {100, 200}, {10, 20}, {30, 40}};
    ASSERT_EQ(points_.size(), std::size(expected));
    for (std::size_t i = 0; i < points_.size(); ++i) {
        EXPECT_NEAR(points_[i].x, expected[i].x, 1e-3) << i;
        EXPECT_NEAR(points_[i].y, expected[i].y, 1e-3) << i;
    }
}

// Frames are 1/60 s until a dt line; a wait is its seconds in whole frames of the length in force.
TEST_F(ScriptRun, EachFrameHasTheLengthTheLastDtGave) {
    struct FrameRecorder : Node {
        void update(float dt) override { lengths.push_back(dt); }
        std::vector<float> lengths;
    };
    constexpr float kStandard = 1.0f / 60.0f;
    // A wait is rounded to the nearest whole frame: 1 s at 0.4 is 2.5 frames and gives 3, while
    // 0.04 s at 0.1 is 0.4 of a frame and gives none. In the last case the second dt replaces the
    // first before any frame has used it, so 0.1 s becomes five frames of 0.02.
    const struct {
        const char* script;
        std::vector<float> lengths;
    } cases[] = {
        {"wait 0.05\nframes 1\n", {kStandard, kStandard, kStandard, kStandard}},
        {"frames 1\ndt 0.4\nwait 1\nframes 1\n", {kStandard, 0.4f, 0.4f, 0.4f, 0.4f}},
        {"dt 0.25\nwait 0.5\ndt 0.1\nwait 0.3\nwait 0.04\ndump\n", {0.25f, 0.25f, 0.1f, 0.1f, 0.1f}},
        {"dt 0.5\ndt 0.02\nwait 0.1\n", {0.02f, 0.02f, 0.02f, 0.02f, 0.02f}},
    };
    for (const auto& c : cases) {
        auto* recorder = env_.director().runningScene()->add(std::make_unique<FrameRecorder>());
        recorder->scheduleUpdate();
        // Only print is set, so the dump in the third case has to succeed without a dump hook.
        ScriptHooks hooks;
        hooks.print = [](const std::string&) {};
        ScriptError error;
        ASSERT_TRUE(run(c.script, hooks, error)) << c.script << " -> " << error.line << ": " << error.why;
        EXPECT_EQ(recorder->lengths, c.lengths) << c.script;
        // The scene owns the recorder, so its lengths are compared before it is removed. Each case
        // starts with a new one and an empty list.
        recorder->removeFromParent();
    }
}

TEST_F(ScriptRun, FailingCommandStopsWithItsLine) {
    ScriptHooks hooks;
    ScriptError error;
    EXPECT_FALSE(run("frames 2\nhost successVideo\nframes 5\n", hooks, error));
    EXPECT_EQ(error.line, 2);
    EXPECT_EQ(env_.director().frameCount(), 2u);  // nothing after the failed line ran

    EXPECT_FALSE(run("screenshot a.png\n", hooks, error));
    EXPECT_NE(error.why.find("not available"), std::string::npos);
    // The hook's own reason has to reach the error's text, and the line is 3 because the blank
    // line counts. The same error object served the earlier runs, so this one must overwrite what
    // they left.
    hooks.screenshot = [](const std::string&, std::string* why) {
        *why = "disk full";
        return false;
    };
    EXPECT_FALSE(run("frames 1\n\nscreenshot a.png\n", hooks, error));
    EXPECT_EQ(error.line, 3);
    EXPECT_NE(error.why.find("disk full"), std::string::npos) << error.why;
}

}  // namespace
