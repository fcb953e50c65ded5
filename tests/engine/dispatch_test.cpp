// Input dispatch: order of asking, claims, swallowing, listeners changed during dispatch, the
// running scene only, and nothing during a transition.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/events.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "support/core_director.h"

namespace engine {
namespace {

// Records "<name> began/moved/ended/cancelled" into a shared log.
struct Recorder {
    std::vector<std::string> log;
    TouchListener listener(const std::string& name, bool claim = true, bool swallow = false) {
        TouchListener l;
        l.began = [this, name, claim](const Touch&) {
            log.push_back(name + " began");
            return claim;
        };
        l.moved = [this, name](const Touch&) { log.push_back(name + " moved"); };
        l.ended = [this, name](const Touch&) { log.push_back(name + " ended"); };
        l.cancelled = [this, name](const Touch&) { log.push_back(name + " cancelled"); };
        l.swallow = swallow;
        return l;
    }
    KeyListener keys(const std::string& name) {
        KeyListener k;
        k.pressed = [this, name](int code) { log.push_back(name + " pressed " + std::to_string(code)); };
        k.released = [this, name](int code) { log.push_back(name + " released " + std::to_string(code)); };
        return k;
    }
};

using Log = std::vector<std::string>;

TEST(Dispatch, TopmostNodeIsAskedFirst) {
    test::CoreDirector core;
    Layer* layer = core.runLayer();
    Recorder r;
    Node* low = layer->addChild(std::make_unique<Node>(), 0);
    Node* high = layer->addChild(std::make_unique<Node>(), 5);
    Node* mid = layer->addChild(std::make_unique<Node>(), 0);  // added after low: drawn above it
    Node* above = low->addChild(std::make_unique<Node>(), 0);  // child: above its parent
    Node* below = low->addChild(std::make_unique<Node>(), -1);  // negative z: below its parent
    layer->addTouchListener(r.listener("layer", false));
    low->addTouchListener(r.listener("low", false));
    high->addTouchListener(r.listener("high", false));
    mid->addTouchListener(r.listener("mid", false));
    above->addTouchListener(r.listener("above", false));
    below->addTouchListener(r.listener("below", false));
    core.touch(TouchPhase::Began, 10, 10);
    EXPECT_EQ(r.log, (Log{"high began", "mid began", "above began", "low began", "below began", "layer began"}));
}

TEST(Dispatch, ListenersOfOneNodeInOrderOfAdding) {
    test::CoreDirector core;
    Layer* layer = core.runLayer();
    Recorder r;
    layer->addTouchListener(r.listener("first", false));
    layer->addTouchListener(r.listener("second", false));
    core.touch(TouchPhase::Began, 10, 10);
    EXPECT_EQ(r.log, (Log{"first began", "second began"}));
}

TEST(Dispatch, SwallowingListenerAboveHidesTheTouchFromTheOneBelow) {
    test::CoreDirector core;
    Layer* layer = core.runLayer();
    Recorder r;
    Node* popup = layer->addChild(std::make_unique<Node>(), 100);
    layer->addTouchListener(r.listener("play"));
    popup->addTouchListener(r.listener("popup", true, true));
    core.touch(TouchPhase::Began, 10, 10);
    core.touch(TouchPhase::Moved, 12, 10);
    core.touch(TouchPhase::Ended, 12, 10);
    EXPECT_EQ(r.log, (Log{"popup began", "popup moved", "popup ended"}));
}

TEST(Dispatch, SwallowingListenerThatDoesNotClaimLetsTheTouchThrough) {
    test::CoreDirector core;
    Layer* layer = core.runLayer();
    Recorder r;
    Node* popup = layer->addChild(std::make_unique<Node>(), 100);
    layer->addTouchListener(r.listener("play"));
    popup->addTouchListener(r.listener("popup", false, true));
    core.touch(TouchPhase::Began, 10, 10);
    core.touch(TouchPhase::Ended, 10, 10);
    EXPECT_EQ(r.log, (Log{"popup began", "play began", "play ended"}));
}

TEST(Dispatch, NonSwallowingClaimsBothReceiveTheTouch) {
    test::CoreDirector core;
    Layer* layer = core.runLayer();
    Recorder r;
    Node* popup = layer->addChild(std::make_unique<Node>(), 100);
    layer->addTouchListener(r.listener("play"));
    popup->addTouchListener(r.listener("popup"));
    core.touch(TouchPhase::Began, 10, 10);
    core.touch(TouchPhase::Cancelled, 10, 10);
    EXPECT_EQ(r.log, (Log{"popup began", "play began", "popup cancelled", "play cancelled"}));
}

TEST(Dispatch, ClaimsDecideWhoGetsMovedAndEnded) {
    test::CoreDirector core;
    Layer* layer = core.runLayer();
    Recorder r;
    Node* top = layer->addChild(std::make_unique<Node>(), 1);
    layer->addTouchListener(r.listener("claims", true));
    top->addTouchListener(r.listener("declines", false));
    core.touch(TouchPhase::Began, 10, 10);
    core.touch(TouchPhase::Moved, 11, 10);
    core.touch(TouchPhase::Ended, 11, 10);
    EXPECT_EQ(r.log, (Log{"declines began", "claims began", "claims moved", "claims ended"}));
    // the claim ends with the touch
    r.log.clear();
    core.touch(TouchPhase::Moved, 11, 10);
    core.touch(TouchPhase::Ended, 11, 10);
    EXPECT_TRUE(r.log.empty());
}

TEST(Dispatch, UnclaimedTouchGoesNowhereAfterBegan) {
    test::CoreDirector core;
    Layer* layer = core.runLayer();
    Recorder r;
    layer->addTouchListener(r.listener("a", false));
    core.touch(TouchPhase::Began, 10, 10);
    core.touch(TouchPhase::Moved, 10, 10);
    core.touch(TouchPhase::Ended, 10, 10);
    EXPECT_EQ(r.log, (Log{"a began"}));
}

TEST(Dispatch, ClaimsAreByTouchId) {
    test::CoreDirector core;
    Layer* layer = core.runLayer();
    Recorder r;
    bool claimSecond = false;
    TouchListener l = r.listener("a");
    l.began = [&](const Touch& t) {
        r.log.push_back("a began " + std::to_string(t.id));
        return t.id == 1 || claimSecond;
    };
    l.ended = [&](const Touch& t) { r.log.push_back("a ended " + std::to_string(t.id)); };
    layer->addTouchListener(l);
    core.touch(TouchPhase::Began, 10, 10, 1);
    core.touch(TouchPhase::Began, 10, 10, 2);
    core.touch(TouchPhase::Ended, 10, 10, 2);
    core.touch(TouchPhase::Ended, 10, 10, 1);
    EXPECT_EQ(r.log, (Log{"a began 1", "a began 2", "a ended 1"}));
}

TEST(Dispatch, TouchCarriesViewPixels) {
    test::CoreOptions options;
    options.viewSize = {2048, 1536};
    test::CoreDirector core(options);
    Layer* layer = core.runLayer();
    ViewPoint got;
    TouchListener l;
    l.began = [&](const Touch& t) {
        got = t.locationInView();
        return false;
    };
    layer->addTouchListener(l);
    core->handleTouch(TouchPhase::Began, 0, {100, 200});
    EXPECT_EQ(got.x, 100);
    EXPECT_EQ(got.y, 200);
}

TEST(Dispatch, ListenerRemovedDuringDispatchIsNotCalledAgain) {
    test::CoreDirector core;
    Layer* layer = core.runLayer();
    Recorder r;
    Node* top = layer->addChild(std::make_unique<Node>(), 1);
    ListenerId lower = layer->addTouchListener(r.listener("lower"));
    TouchListener l = r.listener("top", false);
    l.began = [&](const Touch&) {
        r.log.push_back("top began");
        layer->removeListener(lower);
        return false;
    };
    top->addTouchListener(l);
    core.touch(TouchPhase::Began, 10, 10);
    EXPECT_EQ(r.log, (Log{"top began"}));
}

TEST(Dispatch, ListenerWhoseNodeIsRemovedDuringDispatchIsNotCalled) {
    test::CoreDirector core;
    Layer* layer = core.runLayer();
    Recorder r;
    Node* top = layer->addChild(std::make_unique<Node>(), 1);
    Node* victim = layer->addChild(std::make_unique<Node>(), 0);
    victim->addTouchListener(r.listener("victim"));
    TouchListener l = r.listener("top", false);
    l.began = [&](const Touch&) {
        r.log.push_back("top began");
        victim->removeFromParent();
        return false;
    };
    top->addTouchListener(l);
    core.touch(TouchPhase::Began, 10, 10);
    EXPECT_EQ(r.log, (Log{"top began"}));
}

TEST(Dispatch, ListenerAddedDuringDispatchWaitsForTheNextEvent) {
    test::CoreDirector core;
    Layer* layer = core.runLayer();
    Recorder r;
    Node* low = layer->addChild(std::make_unique<Node>(), 0);
    Node* top = layer->addChild(std::make_unique<Node>(), 1);
    bool added = false;
    TouchListener l = r.listener("top", false);
    l.began = [&](const Touch&) {
        r.log.push_back("top began");
        if (!added) {
            added = true;
            low->addTouchListener(r.listener("late", false));
            top->addTouchListener(r.listener("late-top", false));
        }
        return false;
    };
    top->addTouchListener(l);
    core.touch(TouchPhase::Began, 10, 10);
    EXPECT_EQ(r.log, (Log{"top began"}));
    r.log.clear();
    core.touch(TouchPhase::Began, 10, 10);
    EXPECT_EQ(r.log, (Log{"top began", "late-top began", "late began"}));
}

TEST(Dispatch, ListenerRemovingItselfAndItsNodeInsideItsCallbackIsSafe) {
    test::CoreDirector core;
    Layer* layer = core.runLayer();
    Node* n = layer->addChild(std::make_unique<Node>());
    std::string big(200, 'x');  // a capture too large for the function's own buffer
    int calls = 0;
    TouchListener l;
    l.began = [&calls, n, big](const Touch&) {
        n->removeAllListeners();
        n->removeFromParent();
        ++calls;
        return big.size() == 200;  // the capture is still alive here
    };
    n->addTouchListener(l);
    core.touch(TouchPhase::Began, 10, 10);
    core.touch(TouchPhase::Ended, 10, 10);
    core.frames(1);
    core.touch(TouchPhase::Began, 10, 10);
    EXPECT_EQ(calls, 1);
}

TEST(Dispatch, ClaimOfANodeFreedBeforeTheEndIsDropped) {
    test::CoreDirector core;
    Layer* layer = core.runLayer();
    Recorder r;
    Node* n = layer->addChild(std::make_unique<Node>());
    n->addTouchListener(r.listener("n"));
    core.touch(TouchPhase::Began, 10, 10);
    n->removeFromParent();
    core.frames(1);  // freed
    core.touch(TouchPhase::Moved, 10, 10);
    core.touch(TouchPhase::Ended, 10, 10);
    EXPECT_EQ(r.log, (Log{"n began"}));
}

TEST(Dispatch, ListenersOfANodeOutsideTheRunningSceneGetNothing) {
    test::CoreDirector core;
    core.runLayer();
    Recorder r;
    auto next = Scene::create();
    Layer* waiting = next->add(Layer::create());
    waiting->addTouchListener(r.listener("waiting"));
    waiting->addKeyListener(r.keys("waiting"));
    auto loose = std::make_unique<Node>();
    loose->addTouchListener(r.listener("loose"));
    core.touch(TouchPhase::Began, 10, 10);
    core->handleKey(kKeyBack, false);
    EXPECT_TRUE(r.log.empty());
    core->replaceScene(std::move(next));
    core.frames(1);
    core.touch(TouchPhase::Began, 10, 10);
    EXPECT_EQ(r.log, (Log{"waiting began"}));
}

TEST(Dispatch, OldSceneListenersStopWhenTheSceneIsReplaced) {
    test::CoreDirector core;
    Layer* layer = core.runLayer();
    Recorder r;
    layer->addTouchListener(r.listener("old"));
    layer->addKeyListener(r.keys("old"));
    core.touch(TouchPhase::Began, 10, 10);
    core->replaceScene(Scene::create());
    core.touch(TouchPhase::Moved, 10, 10);  // the touch it holds goes on until the change
    core.touch(TouchPhase::Ended, 10, 10);
    core.touch(TouchPhase::Began, 10, 10);  // but a scene that asked to be replaced takes no new one
    core->handleKey(kKeyBack, false);
    core.frames(1);
    core.touch(TouchPhase::Began, 10, 10);
    EXPECT_EQ(r.log, (Log{"old began", "old moved", "old ended"}));
}

// The key or touch that makes a scene ask to be replaced reaches no listener after the one that asked.
TEST(Dispatch, AListenerThatReplacesTheSceneEndsTheEvent) {
    for (const bool byKey : {true, false}) {
        test::CoreDirector core;
        Layer* layer = core.runLayer();
        Layer* top = layer->add(Layer::create());  // a child: asked first
        Recorder r;
        KeyListener leaves;
        leaves.released = [&](int) {
            r.log.push_back("leaves");
            core->replaceScene(Scene::create());
        };
        top->addKeyListener(std::move(leaves));
        TouchListener leavesOnTouch;
        leavesOnTouch.began = [&](const Touch&) {
            r.log.push_back("leaves");
            core->replaceScene(Scene::create());
            return false;
        };
        top->addTouchListener(std::move(leavesOnTouch));
        layer->addKeyListener(r.keys("below"));
        layer->addTouchListener(r.listener("below"));
        if (byKey)
            core->handleKey(kKeyBack, false);
        else
            core.touch(TouchPhase::Began, 10, 10);
        EXPECT_EQ(r.log, (Log{"leaves"})) << (byKey ? "key" : "touch");
    }
}

TEST(Dispatch, InputIsIgnoredDuringATransition) {
    test::CoreDirector core;
    core.runLayer();
    Recorder r;
    auto next = Scene::create();
    Layer* layer = next->add(Layer::create());
    layer->addTouchListener(r.listener("new"));
    layer->addKeyListener(r.keys("new"));
    core->replaceScene(std::move(next), 0.3f);
    core.frames(1);
    ASSERT_TRUE(core->inTransition());
    core.touch(TouchPhase::Began, 10, 10);
    core->handleKey(kKeyBack, false);
    EXPECT_TRUE(r.log.empty());
    core.frames(17);
    EXPECT_FALSE(core->inTransition());
    core.touch(TouchPhase::Ended, 10, 10);  // the end of the ignored touch: nothing
    core.touch(TouchPhase::Began, 10, 10);
    core->handleKey(kKeyBack, false);
    EXPECT_EQ(r.log, (Log{"new began", "new released 6"}));
}

TEST(Dispatch, KeyEventsReachEveryKeyListener) {
    test::CoreDirector core;
    Layer* layer = core.runLayer();
    Recorder r;
    Node* popup = layer->addChild(std::make_unique<Node>(), 10);
    layer->addKeyListener(r.keys("play"));
    popup->addKeyListener(r.keys("popup"));
    KeyListener releasedOnly;
    releasedOnly.released = [&](int) { r.log.push_back("bare released"); };
    popup->addKeyListener(releasedOnly);
    core->handleKey(kKeyBack, true);
    core->handleKey(kKeyBack, false);
    EXPECT_EQ(r.log, (Log{"popup pressed 6", "play pressed 6", "popup released 6", "bare released", "play released 6"}));
}

TEST(Dispatch, RemoveAllListenersRemovesTheNodesOwnOnly) {
    test::CoreDirector core;
    Layer* layer = core.runLayer();
    Recorder r;
    Node* child = layer->addChild(std::make_unique<Node>());
    layer->addTouchListener(r.listener("layer", false));
    layer->addKeyListener(r.keys("layer"));
    child->addTouchListener(r.listener("child", false));
    child->addKeyListener(r.keys("child"));
    layer->removeAllListeners();
    core.touch(TouchPhase::Began, 10, 10);
    core->handleKey(3, false);
    EXPECT_EQ(r.log, (Log{"child began", "child released 3"}));
}

TEST(Dispatch, RemoveListenerById) {
    test::CoreDirector core;
    Layer* layer = core.runLayer();
    Recorder r;
    const ListenerId t = layer->addTouchListener(r.listener("t", false));
    const ListenerId k = layer->addKeyListener(r.keys("k"));
    EXPECT_NE(t, k);
    layer->removeListener(t);
    layer->removeListener(k);
    core.touch(TouchPhase::Began, 10, 10);
    core->handleKey(3, false);
    EXPECT_TRUE(r.log.empty());
}

TEST(Dispatch, InvisibleNodesStillListen) {
    test::CoreDirector core;
    Layer* layer = core.runLayer();
    Recorder r;
    layer->setVisible(false);
    layer->addTouchListener(r.listener("hidden", false));
    core.touch(TouchPhase::Began, 10, 10);
    EXPECT_EQ(r.log, (Log{"hidden began"}));
}

}  // namespace
}  // namespace engine
