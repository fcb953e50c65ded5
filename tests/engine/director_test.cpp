// The director: registration, posted tasks, scene changes and cross-fades, the frame's order and
// counting, the draw list it builds, and the services it owns.
#include "engine/director.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/action.h"
#include "engine/application.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/store.h"
#include "engine/testing/frame_patterns.h"
#include "engine/trace.h"
#include "support/core_director.h"

namespace engine {
namespace {

using Lines = std::vector<std::string>;

// The type name becomes the scene's label in the trace: a scene holding this layer is traced as
// "scene: MainScreen", where one holding a plain layer gives "scene: Layer".
struct NamedLayer : Layer {
    std::string_view typeName() const override { return "MainScreen"; }
};

// The scene takes ownership of the child, and the caller owns the scene until it moves it into
// runWithScene() or replaceScene(). A test that needs the scene afterwards takes a raw or weak
// pointer before that move.
std::unique_ptr<Scene> sceneWith(std::unique_ptr<Node> child) {
    auto scene = Scene::create();
    scene->addChild(std::move(child));
    return scene;
}

// The null check at the start relies on earlier tests leaving no director behind, which holds
// because they keep theirs in local variables. The inner block ends this director's life before
// the last check.
TEST(Director, IsTheCurrentOneWhileItLives) {
    EXPECT_EQ(Director::currentOrNull(), nullptr);
    {
        test::CoreDirector core;
        EXPECT_EQ(Director::currentOrNull(), &core.director());
        EXPECT_EQ(&Director::current(), &core.director());
    }
    EXPECT_EQ(Director::currentOrNull(), nullptr);
}

TEST(Director, OwnsItsServices) {
    test::CoreDirector core;
    Director& d = core.director();
    EXPECT_EQ(d.assetPath("hint.png"), "/assets/hint.png");
    EXPECT_EQ(d.textures().size(), 0u);
    d.store().setInt("k", 3);
    EXPECT_EQ(d.store().getInt("k", 0), 3);
    EXPECT_FALSE(d.jni().findStatic("org/veldmoor/game/HostActivity", "OnShowAd", "(I)V").has_value())
        << "without a host given, no method exists";
    // A fixed calendar keeps the answer independent of the day the test is run on.
    d.setCalendar(Calendar::fixed(42));
    EXPECT_EQ(d.calendar().dayOfYear(), 42);
    const auto a = d.random().next();
    EXPECT_NE(a, d.random().next());
    std::string why;
    // No renderer was asked for in this test, so there is no picture to save: the call must report
    // failure and also fill in the reason.
    EXPECT_FALSE(d.screenshot("/tmp/none.png", &why));
    EXPECT_FALSE(why.empty());
}

// The first director is gone before the second is made, so the two draws share nothing but the
// seed they start from.
TEST(Director, SameSeedSameRandomNumbers) {
    std::uint64_t first = 0;
    {
        test::CoreDirector core;
        first = core->random().next();
    }
    test::CoreDirector core;
    EXPECT_EQ(core->random().next(), first);
}

TEST(Director, PostedTasksFromAnotherThreadRunInOrderAtTheNextFrame) {
    test::CoreDirector core;
    std::vector<int> ran;
    std::thread worker([&] {
        // `i` is captured by value because the loop is over by the time the task runs; `ran` can
        // be a reference because the frame that runs the tasks comes before the end of the test.
        for (int i = 0; i < 100; ++i) runOnFrameThread([&ran, i] { ran.push_back(i); });
    });
    // Posting only queues the work. The tasks run inside frames() on the test's own thread, so
    // once the worker is joined `ran` needs no lock and must still be empty.
    worker.join();
    EXPECT_TRUE(ran.empty());
    core.frames(1);
    ASSERT_EQ(ran.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(ran[static_cast<std::size_t>(i)], i);
}

TEST(Director, TasksPostedByATaskWaitForTheFollowingFrame) {
    test::CoreDirector core;
    int second = 0;
    // The inner task is posted while the first frame is running its tasks. Leaving it to the next
    // frame means that a task which posts itself again cannot keep one frame busy for ever.
    core->runOnFrameThread([&] { core->runOnFrameThread([&] { ++second; }); });
    core.frames(1);
    EXPECT_EQ(second, 0);
    core.frames(1);
    EXPECT_EQ(second, 1);
}

// A host may call back before the engine has started (the library is loaded, the view not yet made):
// that work waits for the first frame, in order, ahead of what is posted later.
TEST(Director, TasksPostedBeforeADirectorExistsRunAtItsFirstFrameInOrder) {
    // With a director alive the early tasks would go straight to it, and the test would no longer
    // cover the time before one exists.
    ASSERT_EQ(Director::currentOrNull(), nullptr);
    std::vector<int> ran;
    std::thread early([&] {
        for (int i = 0; i < 10; ++i) runOnFrameThread([&ran, i] { ran.push_back(i); });
    });
    early.join();
    test::CoreDirector core;
    // Posted when the director exists but has not stepped yet. Its 10 must come after the early 0
    // to 9, which shows that the work kept from before goes first.
    runOnFrameThread([&ran] { ran.push_back(10); });
    EXPECT_TRUE(ran.empty());
    core.frames(1);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST(Director, ConcurrentPostingWhileFramesRun) {
    test::CoreDirector core;
    std::atomic<int> count{0};
    std::thread worker([&] {
        for (int i = 0; i < 2000; ++i) runOnFrameThread([&] { ++count; });
    });
    // These frames overlap the 2000 posts in an order that differs from run to run. Whatever they
    // miss is still queued when the worker is joined.
    for (int i = 0; i < 200; ++i) core.frames(1);
    worker.join();
    // This frame has to follow the join: only then are all 2000 tasks posted, so the count can be
    // exact whatever the timing was.
    core.frames(1);
    EXPECT_EQ(count.load(), 2000);
}

TEST(Director, StoppedAnimationRunsOnlyTheTasks) {
    test::CoreDirector core;
    Layer* layer = core.runLayer();
    int timer = 0, tasks = 0;
    // An interval of 0 calls the timer on every stepped frame, so its count below equals the
    // number of frames stepped after the restart.
    layer->schedule([&](float) { ++timer; }, 0);
    core->stopAnimation();
    EXPECT_FALSE(core->animating());
    core->runOnFrameThread([&] { ++tasks; });
    // Five frames while stopped: the task runs once, and neither the timer, the frame count nor
    // the time moves. Counting starts from 0 at the restart, so two more frames give 2 and 2/60 s.
    core.frames(5);
    EXPECT_EQ(tasks, 1);
    EXPECT_EQ(timer, 0);
    EXPECT_EQ(core->frameCount(), 0u);
    EXPECT_EQ(core->time(), 0.0);
    core->startAnimation();
    core.frames(2);
    EXPECT_EQ(timer, 2);
    EXPECT_EQ(core->frameCount(), 2u);
    EXPECT_NEAR(core->time(), 2.0 / 60.0, 1e-6);
}

TEST(Director, FirstSceneRunsAtOnceAndIsTraced) {
    test::CoreDirector core;
    core->runWithScene(sceneWith(std::make_unique<NamedLayer>()));
    // No frame has been stepped yet: the first scene has nothing to replace, so it does not wait
    // for one as replaceScene() does.
    ASSERT_NE(core->runningScene(), nullptr);
    EXPECT_EQ(core.trace, (Lines{"scene: MainScreen"}));
}

TEST(Director, ReplaceSceneHappensAtTheNextFrame) {
    test::CoreDirector core;
    core.runLayer();
    Scene* first = core->runningScene();
    // The weak pointer reads null once the scene is freed, so the end of its life can be checked
    // without touching the dangling `first`.
    auto weakFirst = first->weak();
    auto next = sceneWith(std::make_unique<NamedLayer>());
    Scene* second = next.get();
    core->replaceScene(std::move(next));
    EXPECT_EQ(core->runningScene(), first);
    EXPECT_FALSE(core->inTransition());
    core.frames(1);
    EXPECT_EQ(core->runningScene(), second);
    EXPECT_EQ(weakFirst.get(), nullptr);  // freed at the end of that frame
    EXPECT_EQ(core.trace, (Lines{"scene: Layer", "scene: MainScreen"}));
}

TEST(Director, LastReplaceRequestOfAFrameWins) {
    test::CoreDirector core;
    core.runLayer();
    auto a = Scene::create();
    auto weakA = a->weak();
    auto b = Scene::create();
    Scene* rawB = b.get();
    core->replaceScene(std::move(a));
    core->replaceScene(std::move(b));
    core.frames(1);
    EXPECT_EQ(core->runningScene(), rawB);
    // The scene that lost is freed without having run, and so leaves no line in the trace. The
    // winner has no children and is traced under its own name, "Scene".
    EXPECT_EQ(weakA.get(), nullptr);
    EXPECT_EQ(core.trace, (Lines{"scene: Layer", "scene: Scene"}));
}

TEST(Director, CrossFadeDrawsBothScenesAndRunsTheNewOne) {
    test::CoreOptions options;
    options.pictures = {{"a.png", {10, 10}}, {"b.png", {10, 10}}};
    options.renderer = true;
    test::CoreDirector core(options);
    auto oldScene = Scene::create();
    oldScene->addChild(Sprite::create("a.png"));
    auto weakOld = oldScene->weak();
    core->runWithScene(std::move(oldScene));
    core.frames(1);
    EXPECT_EQ(core.counts.lastQuads, 1u);

    auto next = Scene::create();
    Sprite* b = next->add(Sprite::create("b.png"));
    // 600 points in 10 s is about one point a frame, so a single frame is enough to show that the
    // new scene is being stepped.
    b->runAction(act::moveBy(10.0f, {600, 0}));
    core->replaceScene(std::move(next), 0.3f);
    core.frames(1);
    EXPECT_TRUE(core->inTransition());
    EXPECT_EQ(core.counts.lastQuads, 2u);
    EXPECT_GT(b->position().x, 0.0f);  // the new scene runs during the transition
    const DrawList& list = core->drawList();
    // Four vertices make a quad. The old scene is drawn first, so vertices 0 to 3 are its sprite
    // and 4 to 7 the new scene's, which is why the alphas are read at 0 and 4.
    ASSERT_EQ(list.vertices().size(), 8u);
    const int oldAlpha = list.vertices()[0].a, newAlpha = list.vertices()[4].a;
    // One frame is 1/18 of the 0.3 s fade. An even fade would stand near 241 and 14 of 255, so the
    // limits of 200 and 50 leave room for another curve.
    EXPECT_GT(oldAlpha, 200);  // fading out: still nearly opaque
    EXPECT_LT(newAlpha, 50);   // fading in
    EXPECT_NE(weakOld.get(), nullptr);
    // With the frame of the change this makes 17 frames, about 0.283 s, just short of the end.
    core.frames(16);
    EXPECT_TRUE(core->inTransition());
    core.frames(1);  // 18 frames = 0.3 s
    EXPECT_FALSE(core->inTransition());
    EXPECT_EQ(core.counts.lastQuads, 1u);
    EXPECT_EQ(weakOld.get(), nullptr);
    EXPECT_EQ(core.trace, (Lines{"scene: Sprite", "scene: Sprite (cross-fade 0.3)"}));
}

// A cross-fade ends on the first frame whose time reaches its length (within 1e-6 s), the frame of
// the change counting as its first, at any frame rate: a 0.3 s fade in 0.1 s frames ends on the third.
TEST(Director, CrossFadeEndsOnTheFrameItsTimeIsReached) {
    // The frame of the change counts: 1.0 s in 0.4 s frames stands at 0.8 after two and 1.2 after
    // three, so it ends on the third. A 0.2 s fade in 0.4 s frames is over on the very frame it
    // starts.
    const struct {
        float fade;
        float frame;
        std::size_t endFrame;
    } steady[] = {{0.3f, 0.1f, 3}, {0.5f, 0.25f, 2}, {1.0f, 0.4f, 3}, {0.3f, 1.0f / 60.0f, 18}, {0.2f, 0.4f, 1}};
    // The frame on which a fade of `fade` s ends when frames come as `pattern` says.
    const auto endFrame = [](float fade, const testing::FramePattern& pattern) {
        test::CoreDirector core;
        core.runLayer();
        core->replaceScene(Scene::create(), fade);
        testing::PatternClock clock(pattern);
        // The step has to come before the test, because inTransition() is still false until the
        // frame that makes the change. The limit of 10000 frames keeps a fade that does not end
        // from hanging the test.
        do core->stepFrame(clock.next());
        while (core->inTransition() && clock.frames() < 10000);
        return clock;
    };
    for (const auto& c : steady) {
        const testing::FramePattern pattern{"steady", {c.frame}};
        EXPECT_EQ(endFrame(c.fade, pattern).frames(), c.endFrame) << c.fade << " s fade in " << c.frame << " s frames";
    }
    for (const testing::FramePattern& pattern : testing::framePatterns()) {
        for (const float fade : {0.3f, 1.0f}) {
            const testing::PatternClock ended = endFrame(fade, pattern);
            // Taking off the last frame's length gives the time at the frame before. The two
            // checks below then allow a single end frame: the fade's length is reached now and was
            // not reached one frame earlier.
            const double before = ended.now() - pattern[ended.frames() - 1];
            EXPECT_GE(ended.now(), fade - 1e-6) << pattern.name << ", " << fade << " s fade";
            EXPECT_LT(before, fade - 1e-6) << pattern.name << ", " << fade << " s fade: ended a frame late";
        }
    }
}

TEST(Director, OldSceneStopsWhenReplaced) {
    test::CoreDirector core;
    Layer* layer = core.runLayer();
    int actions = 0, timers = 0;
    // Due after three frames, well within the ten stepped below. Those take about 0.17 s of the
    // 0.5 s fade, so the old scene is still there but must not run, not even on the frame of the
    // change.
    layer->runAction(act::seq(act::delay(0.05f), act::call([&] { ++actions; })));
    layer->schedule([&](float) { ++timers; }, 0);
    core->replaceScene(Scene::create(), 0.5f);
    core.frames(10);
    EXPECT_EQ(actions, 0);
    EXPECT_EQ(timers, 0);
}

TEST(Director, ReplaceDuringACrossFadeEndsItAtOnce) {
    test::CoreDirector core;
    core.runLayer();
    core->replaceScene(Scene::create(), 1.0f);
    core.frames(2);
    ASSERT_TRUE(core->inTransition());
    // Asked for without a fade, so one frame later no transition may be left, though the first
    // fade had most of its second to go.
    core->replaceScene(Scene::create());
    core.frames(1);
    EXPECT_FALSE(core->inTransition());
}

TEST(Director, DrawListFollowsDrawOrderAndVisibility) {
    test::CoreOptions options;
    options.pictures = {{"a.png", {10, 10}}, {"b.png", {20, 20}}};
    options.renderer = true;
    test::CoreDirector core(options);
    Layer* layer = core.runLayer();
    // Added first but with z 5, so it must be drawn after the a.png sprites added later at the
    // default z.
    Sprite* top = layer->add(Sprite::create("b.png"), 5);
    layer->add(Sprite::create("a.png"));
    layer->add(Sprite::create("a.png"));
    Sprite* hidden = layer->add(Sprite::create("a.png"));
    hidden->add(Sprite::create("b.png"));  // hidden with its parent
    hidden->setVisible(false);
    core.frames(1);
    const DrawList& list = core->drawList();
    // Neighbours in draw order that share a texture go into one command. Four quads drawn would
    // mean that the hidden sprite or its child had slipped in.
    ASSERT_EQ(list.commands().size(), 2u);  // the two a.png merge; b.png on top
    EXPECT_EQ(list.commands()[0].quadCount, 2u);
    EXPECT_EQ(list.commands()[1].texture, top->texture());
    EXPECT_EQ(core.counts.renders, 1);
    EXPECT_EQ(core.counts.lastDesign, (Size{1024, 768}));
}

// What cannot show is not sent: a zero scale takes its subtree with it, a zero opacity (not
// inherited) only the node's own quad, a quad wholly outside the view goes while one reaching into it
// stays; with culling off every quad is sent.
TEST(Director, TheDrawListLeavesOutWhatCannotShow) {
    struct Case {
        const char* name;
        std::function<void(Sprite& parent, Sprite& child)> change;
        // Counts what is left with culling on; with it off, each case expects both quads.
        std::size_t culledQuads;  // of the two: the parent's and its child's
    };
    // The view is 1024 x 768 and the pictures are 10 x 10, so 1030 and -20 lie clear of the edges
    // while -4 still reaches in. The child's position is relative to its parent, so it leaves the
    // view along with it.
    const std::vector<Case> cases = {
        {"both showing", [](Sprite&, Sprite&) {}, 2},
        {"parent at scale 0", [](Sprite& p, Sprite&) { p.setScale(0.0f); }, 0},
        {"parent at scale x 0", [](Sprite& p, Sprite&) { p.setScaleX(0.0f); }, 0},
        {"child at scale y 0", [](Sprite&, Sprite& c) { c.setScaleY(0.0f); }, 1},
        {"parent at opacity 0", [](Sprite& p, Sprite&) { p.setOpacity(0); }, 1},
        {"parent past the right edge", [](Sprite& p, Sprite&) { p.setPosition(1030, 300); }, 0},
        {"parent below the bottom edge", [](Sprite& p, Sprite&) { p.setPosition(300, -20); }, 0},
        {"parent reaching in from the left", [](Sprite& p, Sprite&) { p.setPosition(-4, 300); }, 2},
        {"child moved out, parent in", [](Sprite&, Sprite& c) { c.setPosition(2000, 0); }, 1},
    };
    for (const Case& c : cases) {
        for (bool culling : {true, false}) {
            test::CoreOptions options;
            options.pictures = {{"a.png", {10, 10}}, {"b.png", {10, 10}}};
            options.renderer = true;
            // Each case gets a fresh director and a fresh pair of sprites, so that no change
            // carries over into the next.
            test::CoreDirector core(options);
            Layer* layer = core.runLayer();
            Sprite* parent = layer->add(Sprite::create("a.png"));
            parent->setPosition(300, 300);
            Sprite* child = parent->add(Sprite::create("b.png"));
            child->setPosition(5, 5);
            c.change(*parent, *child);
            core->setCulling(culling);
            core.frames(1);
            EXPECT_EQ(core->drawList().vertices().size() / 4, culling ? c.culledQuads : 2u)
                << c.name << (culling ? "" : ", culling off");
        }
    }
}

// The statistics line draws over the scene: the frame's length and the draw calls of the frame
// before, without its own; off, the frame is the scene's alone.
TEST(Director, TheStatsDisplayShowsTheFrameLengthAndTheDrawCallsOfTheFrameBefore) {
    test::CoreOptions options;
    options.pictures = {{"a.png", {10, 10}}, {"b.png", {10, 10}}};
    options.renderer = true;
    test::CoreDirector core(options);
    auto scene = Scene::create();
    // Two different pictures, so their quads cannot merge and the scene costs exactly two draw
    // calls.
    scene->add(Sprite::create("a.png"));
    scene->add(Sprite::create("b.png"));
    core->runWithScene(std::move(scene));
    core->stepFrame(1.0f / 60);
    const std::size_t sceneCalls = core->drawList().commands().size();
    ASSERT_EQ(sceneCalls, 2u);
    EXPECT_TRUE(core.counts.texts.empty());

    core->setStatsDisplay(true);
    struct Step {
        float dt;
        const char* text;
    };
    // 1/60 s is 16.67 ms, shown as 16.7. The second step follows a frame that had three commands,
    // the line's own among them, and must still say 2 draws.
    for (const Step& step : {Step{1.0f / 60, "16.7 ms  2 draws"}, Step{0.05f, "50.0 ms  2 draws"}}) {
        SCOPED_TRACE(step.text);
        core->stepFrame(step.dt);
        ASSERT_FALSE(core.counts.texts.empty());
        EXPECT_EQ(core.counts.texts.back(), step.text);
        EXPECT_EQ(core->drawList().commands().size(), sceneCalls + 1);
    }

    core->setStatsDisplay(false);
    core->stepFrame(1.0f / 60);
    EXPECT_EQ(core->drawList().commands().size(), sceneCalls);
}

TEST(Director, NegativeZChildrenDrawBelowTheirParent) {
    test::CoreOptions options;
    options.pictures = {{"parent.png", {10, 10}}, {"under.png", {10, 10}}, {"over.png", {10, 10}}};
    test::CoreDirector core(options);
    Layer* layer = core.runLayer();
    Sprite* parent = layer->add(Sprite::create("parent.png"));
    parent->setPosition(50, 50);  // all three in the view, so all three are drawn
    Sprite* over = parent->add(Sprite::create("over.png"));
    // Added last and still expected first. The three pictures differ, so nothing merges and the
    // order of the commands is the order of drawing.
    Sprite* under = parent->add(Sprite::create("under.png"), -1);
    core.frames(1);
    const auto& cmds = core->drawList().commands();
    ASSERT_EQ(cmds.size(), 3u);
    EXPECT_EQ(cmds[0].texture, under->texture());
    EXPECT_EQ(cmds[1].texture, parent->texture());
    EXPECT_EQ(cmds[2].texture, over->texture());
}

TEST(Director, FrameCountAndTime) {
    test::CoreDirector core;
    core.frames(60);
    EXPECT_EQ(core->frameCount(), 60u);
    // A tolerance, because 1/60 has no exact binary value and the sum of 60 frames need not be
    // exactly 1.
    EXPECT_NEAR(core->time(), 1.0, 1e-5);
}

TEST(Director, FrameIntervalSetting) {
    test::CoreDirector core;
    core->setFrameInterval(1.0 / 30);
    EXPECT_DOUBLE_EQ(core->frameInterval(), 1.0 / 30);
}

struct TestApp : Application {
    bool applicationDidFinishLaunching() override { return true; }
};

TEST(Application, RegistersItselfWhileItLives) {
    EXPECT_EQ(Application::instance(), nullptr);
    {
        TestApp app;
        EXPECT_EQ(Application::instance(), &app);
    }
    EXPECT_EQ(Application::instance(), nullptr);
}

// --trace frames: one line per stepped frame, "frame: N step=S render=R" in whole microseconds,
// only when the category is enabled (an observer alone gets none).
TEST(Director, TracesEachSteppedFrameWithItsWallTimesWhenAskedTo) {
    test::CoreDirector core;
    // Turned on explicitly: the `quiet` director below has an observer too, and it must get no
    // frame lines.
    core->trace().enable(TraceCategory::Frames);
    core.frames(2);
    core->stopAnimation();
    core.frames(1);  // not stepped: no line
    core->startAnimation();
    core.frames(1);
    std::vector<std::string> frames;
    // The observer sees the category's name before the text; the 8 characters of "frames: " are
    // cut off to leave "N step=S render=R".
    for (const std::string& line : core.trace)
        if (line.rfind("frames: ", 0) == 0) frames.push_back(line.substr(8));
    ASSERT_EQ(frames.size(), 3u);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        unsigned long long n = 0, step = 0, render = 0;
        char tail = 0;
        // The extra %c must find nothing: a result of 3 means that all three numbers were read and
        // no text follows them, where 4 would mean a tail. The times themselves vary from run to
        // run, so just the frame number is compared.
        EXPECT_EQ(std::sscanf(frames[i].c_str(), "%llu step=%llu render=%llu%c", &n, &step, &render, &tail), 3)
            << frames[i];
        // The frame passed while stopped takes no number, so the three lines are numbered 1, 2, 3
        // without a gap.
        EXPECT_EQ(n, i + 1);
    }
    EXPECT_STREQ(Trace::linePrefix(TraceCategory::Frames), "frame");

    test::CoreDirector quiet;  // its observer records every other category
    quiet.frames(3);
    for (const std::string& line : quiet.trace) EXPECT_NE(line.rfind("frames: ", 0), 0u) << line;
}

}  // namespace
}  // namespace engine
