/*
 * Checks the harness that runs the engine inside a test: it gives access to a director, keeps a
 * data folder, advances frames on request, feeds in touches and keys, and records logs, trace and
 * store writes as lines. The tests act through the harness or its director, then compare the
 * recordings with expected lines. RecordingScreen supplies a scene that receives input, and
 * OneMethodHost a host that receives calls. Some tests close a harness in an inner scope to see
 * what its destruction leaves behind.
 */
#include "engine/testing/harness.h"

#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/events.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/store.h"
#include "engine/testing/temp_folder.h"

namespace engine::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A running scene with one layer that records the touches and keys it gets.
struct RecordingScreen {
    // The listeners capture this, so the object must stay where it was built and outlive any frame
    // or input that can reach the layer.
    explicit RecordingScreen(Harness& h) {
        h.director().setDesignResolution({1024, 768});
        auto scene = Scene::create();
        layer = scene->add(Layer::create());
        TouchListener touch;
        touch.began = [this](const Touch& t) {
            touches.push_back(Vec2{float(t.view.x), float(t.view.y)});
            return true;
        };
        touch.ended = [this](const Touch& t) { touches.push_back(Vec2{float(t.view.x), float(t.view.y)}); };
        layer->addTouchListener(touch);
        KeyListener key;
        key.pressed = [this](int code) { keys.push_back(code); };
        // Releases are stored negated, so one list keeps both kinds in order.
        key.released = [this](int code) { keys.push_back(-code); };
        layer->addKeyListener(key);
        h.director().runWithScene(std::move(scene));
        h.frames(1);
    }
    // Borrowed: the layer belongs to the scene, which the constructor moves into the director.
    Layer* layer = nullptr;
    std::vector<Vec2> touches;
    std::vector<int> keys;
};

TEST(HarnessTest, OwnsAFreshDataFolderAndRemovesIt) {
    std::string folder;
    {
        Harness h;
        // Copied out because the last check needs the path after the harness is gone.
        folder = h.dataFolder();
        ASSERT_TRUE(std::filesystem::is_directory(folder));
        EXPECT_TRUE(std::filesystem::is_empty(folder));
        // A flushed value means the folder is no longer empty when the harness has to remove it.
        h.director().store().setInt("totalHint", 2);
        EXPECT_TRUE(h.director().store().flush());
    }
    EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST(HarnessTest, DrivesFramesInputAndTheFrameThread) {
    HarnessOptions options;
    options.viewSize = {2048, 768};  // stretched: view pixels differ from design points per axis
    Harness h(options);
    RecordingScreen screen(h);
    EXPECT_EQ(h.screen(), screen.layer);
    EXPECT_EQ(h.scene(), screen.layer->parent());

    // tap takes design points with y upwards, while the touch carries view pixels with y
    // downwards. The view doubles x and leaves y unscaled, so (100, 700) arrives as (200, 768 -
    // 700 = 68), once for began and once for ended.
    h.tap(100, 700);
    ASSERT_THAT(screen.touches, ElementsAre(Vec2{200, 68}, Vec2{200, 68}));
    EXPECT_EQ(h.director().convertToDesign({screen.touches[0].x, screen.touches[0].y}), (Vec2{100, 700}));
    h.back();
    EXPECT_THAT(screen.keys, ElementsAre(kKeyBack, -kKeyBack));

    const auto before = h.director().frameCount();
    h.seconds(1.0);
    EXPECT_EQ(h.director().frameCount(), before + 60);

    bool ran = false;
    // Both lambdas hold ran by reference, so it must stay alive until a frame has run the posted
    // work.
    h.fromOtherThread([&] { runOnFrameThread([&] { ran = true; }); });
    EXPECT_FALSE(ran) << "posted work waits for the next frame";
    h.frames(1);
    EXPECT_TRUE(ran);
}

// A host with one method, "show" (I)V, that counts its calls.
class OneMethodHost : public jni::Host {
public:
    // The counter belongs to the test, which can read it after handing the host over; it must
    // outlive the host.
    explicit OneMethodHost(int& calls) : calls_(calls) {}
    std::optional<jni::StaticMethod> findStatic(const char* className, const char* name,
                                                const char* signature) override {
        // Compares the text, not the pointers. The class name is not checked, so show is found on
        // any class.
        if (std::string(name) != "show" || std::string(signature) != "(I)V") return std::nullopt;
        return jni::StaticMethod{className, name, signature};
    }
    void callVoid(const jni::StaticMethod&, int) override { ++calls_; }
    bool callBool(const jni::StaticMethod&, int) override { return false; }
    bool callBool(const jni::StaticMethod&) override { return false; }

private:
    int& calls_;
};

TEST(HarnessTest, TheDirectorCallsTheCallersHostOrNone) {
    {
        Harness h;
        EXPECT_FALSE(h.director().jni().findStatic("org/example/Host", "show", "(I)V")) << "no host by default";
    }
    int calls = 0;
    HarnessOptions options;
    options.host = [&calls] { return std::make_unique<OneMethodHost>(calls); };
    Harness h(options);
    auto& jni = h.director().jni();
    jni.callVoid(*jni.findStatic("org/example/Host", "show", "(I)V"), 8);
    // A failed lookup leaves no trace line: the trace below holds the show call alone.
    EXPECT_FALSE(jni.findStatic("org/example/Host", "ask", "(I)Z"));
    EXPECT_EQ(calls, 1);
    EXPECT_THAT(h.traceLines(), ElementsAre("host: show(8)"));
}

TEST(HarnessTest, RecordsLogsTraceAndTheStore) {
    HarnessOptions options;
    options.today = 42;
    Harness h(options);
    EXPECT_EQ(h.director().calendar().dayOfYear(), 42);

    // The trailing newline is not part of the recorded line.
    log("--------jni->%d/addShow_AD\n", 8);
    diagnostic("something odd");
    androidLog(kAndroidLogDebug, "main", "entry");
    h.director().store().setInt("totalHint", 5);
    h.director().store().setFloat("adScaleRatio", 1.5f);

    EXPECT_THAT(h.logLines(), ElementsAre("--------jni->8/addShow_AD"));
    // Contains leaves room for diagnostics from elsewhere in the run, while the ElementsAre checks
    // allow no extra line.
    EXPECT_THAT(h.diagnostics(), Contains("veldmoor: something odd"));
    EXPECT_THAT(h.androidLogLines(), ElementsAre("veldmoor: android[main]: entry"));
    EXPECT_THAT(h.traceLines(), ElementsAre("store: set totalHint 5", "store: set adScaleRatio 1.5"));
    EXPECT_EQ(h.storeInt("totalHint"), 5);
    EXPECT_EQ(h.storeFloat("adScaleRatio"), 1.5f);
    // A key that was never set gives nullopt, which keeps it apart from a stored 0.
    EXPECT_EQ(h.storeInt("firststart"), std::nullopt);

    h.clearRecordings();
    EXPECT_THAT(h.logLines(), IsEmpty());
    EXPECT_THAT(h.diagnostics(), IsEmpty());
    EXPECT_THAT(h.traceLines(), IsEmpty());
}

// A long run records in bounded memory: each recording keeps its latest lines and lets older go.
TEST(HarnessTest, RecordingsKeepTheLatestLinesOnly) {
    HarnessOptions options;
    options.recordLimit = 10;
    Harness h(options);
    for (int i = 1; i <= 95; ++i) {
        log("line %d", i);
        diagnostic("odd %d", i);
        h.director().store().setInt("k", i);
    }
    for (const std::vector<std::string>* lines : {&h.logLines(), &h.diagnostics(), &h.traceLines()}) {
        EXPECT_GE(lines->size(), 10u);
        EXPECT_LE(lines->size(), 20u);
    }
    EXPECT_EQ(h.logLines().back(), "line 95");
    // With a limit of 10, the last ten of 95 lines start at 95 - 10 + 1 = 86, so this is the
    // oldest line that must survive.
    EXPECT_THAT(h.logLines(), Contains("line 86"));
    EXPECT_THAT(h.logLines(), ::testing::Not(Contains("line 1")));
    EXPECT_EQ(h.traceLines().back(), "store: set k 95");
}

TEST(RecentLines, HoldsBetweenItsLimitAndTwiceThatOldestFirst) {
    RecentLines lines(3);
    for (int i = 1; i <= 7; ++i) lines.push(std::to_string(i));
    EXPECT_THAT(lines.lines(), ElementsAre("4", "5", "6", "7"));
    EXPECT_EQ(lines.dropped(), 3u);
}

TEST(HarnessTest, AGivenDataFolderIsKept) {
    testing::TempFolder dir;
    const std::string folder = dir.file("data");
    {
        HarnessOptions options;
        options.dataFolder = folder;
        Harness h(options);
        // The saved value is 0, so reading it back as 0 instead of nullopt proves that the key
        // itself was kept.
        h.director().store().setInt("firststart", 0);
        EXPECT_TRUE(h.director().store().flush());
    }
    {
        HarnessOptions options;
        options.dataFolder = folder;
        Harness h(options);
        EXPECT_EQ(h.storeInt("firststart"), 0) << "a later run reads what the earlier one saved";
    }
    EXPECT_TRUE(std::filesystem::exists(folder));
}

}  // namespace
}  // namespace engine::testing
