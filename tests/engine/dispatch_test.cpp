// Input dispatch: order of asking, claims, swallowing, listeners changed during dispatch, the
// running scene only, and nothing during a transition.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/events.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "support/core_director.h"

namespace engine {
namespace {

using Log = std::vector<std::string>;

// Records "<name> began/moved/ended/cancelled" and "<name> pressed/released <code>" into one log.
struct Recorder {
    // The callbacks made below hold a raw pointer to this recorder, so it must stay in place for
    // as long as events are sent to them. Listeners of different nodes share the one log, which is
    // what makes the order between them visible.
    Log log;
    // The claim value is simply what began returns, and swallow is only copied into the listener.
    // Began is logged before it returns, so a listener that declines still leaves a trace of
    // having been asked.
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
    // Key callbacks return nothing, so unlike a touch a key cannot be claimed. The code is part of
    // the logged text, so a wrong code fails the comparison too.
    KeyListener keys(const std::string& name) {
        KeyListener k;
        k.pressed = [this, name](int code) { log.push_back(name + " pressed " + std::to_string(code)); };
        k.released = [this, name](int code) { log.push_back(name + " released " + std::to_string(code)); };
        return k;
    }
};

// A running layer with nodes under it, listeners on them and a log of what they were asked.
struct Stage {
    // Must stay above layer, because members are initialised in the order of declaration and layer
    // is made by calling this one.
    test::CoreDirector core;
    Layer* layer = core.runLayer();
    std::vector<Node*> nodes;
    Recorder r;

    // Any negative index means the layer. Other indexes follow the order of adding and are not
    // checked, so the node must already have been built.
    Node* node(int index) { return index < 0 ? layer : nodes[static_cast<std::size_t>(index)]; }
};

// The layer is node -1; the others are made in order, each under its parent.
struct NodeSpec {
    // Has to refer to the layer or to an earlier entry, since build looks the parent up while the
    // list is still growing. As the fifth entry, {0, -1} hangs under the first node with z -1.
    int parent;
    int z;
};

// Touch and Keys get their callbacks from the recorder. ReleasedOnly leaves pressed unset, to show
// that dispatch copes with a key listener that has only half of its callbacks.
enum class Kind { Touch, Keys, ReleasedOnly };

// Claim defaults to false here but to true in Recorder::listener, so a spec of just node and name
// makes a listener that declines. Claim and swallow are read for Kind::Touch only.
struct ListenerSpec {
    int node;
    const char* name;
    Kind kind = Kind::Touch;
    bool claim = false;
    bool swallow = false;
};

enum class Input { Began, Moved, Ended, Cancelled, BackPressed, BackReleased };

// No touch id is passed, so the touch events of one case share the helper's default id and count
// as one touch. The positions are not logged and the expected logs do not depend on them.
void send(Stage& stage, Input input) {
    switch (input) {
        case Input::Began: stage.core.touch(TouchPhase::Began, 10, 10); break;
        case Input::Moved: stage.core.touch(TouchPhase::Moved, 12, 10); break;
        case Input::Ended: stage.core.touch(TouchPhase::Ended, 12, 10); break;
        case Input::Cancelled: stage.core.touch(TouchPhase::Cancelled, 10, 10); break;
        case Input::BackPressed: stage.core->handleKey(kKeyBack, true); break;
        case Input::BackReleased: stage.core->handleKey(kKeyBack, false); break;
    }
}

// The nodes are all made before the first listener is added, so a listener may name any of them.
// Both lists are worked through in order, because that order decides who is asked first among
// equal z values and on one node.
void build(Stage& stage, const std::vector<NodeSpec>& nodes, const std::vector<ListenerSpec>& listeners) {
    for (const NodeSpec& n : nodes)
        stage.nodes.push_back(stage.node(n.parent)->addChild(std::make_unique<Node>(), n.z));
    for (const ListenerSpec& l : listeners) {
        Node* at = stage.node(l.node);
        switch (l.kind) {
            case Kind::Touch: at->addTouchListener(stage.r.listener(l.name, l.claim, l.swallow)); break;
            case Kind::Keys: at->addKeyListener(stage.r.keys(l.name)); break;
            case Kind::ReleasedOnly: {
                KeyListener k;
                // The name is copied into a string owned by the callback, while the stage is held
                // by reference and must outlive the dispatching. The code is left out of the
                // logged text, hence "bare released" without a number.
                k.released = [&stage, name = std::string(l.name)](int) { stage.r.log.push_back(name + " released"); };
                at->addKeyListener(k);
                break;
            }
        }
    }
}

struct RoutingCase {
    const char* name;
    std::vector<NodeSpec> nodes;
    std::vector<ListenerSpec> listeners;
    std::vector<Input> inputs;
    Log expected;
    bool hideLayer = false;
};

// Each row gives a tree, its listeners and a series of inputs, and the complete log is compared,
// so an extra call fails just as a missing or misplaced one does.
TEST(Dispatch, RoutesEachEventToTheListenersThatShouldHearIt) {
    using enum Input;
    // In the first row high leads with z 5. Low and mid both have z 0, and mid wins because it was
    // added later. Low's children are asked around it: above (z 0) before, below (z -1) after, and
    // the layer comes last. In the key row the back key shows up as code 6, and bare is missing
    // from the pressed lines because it has no such callback.
    const RoutingCase cases[] = {
        {"the topmost node is asked first; a child is above its parent, a negative z below it",
         {{-1, 0} /*low*/, {-1, 5} /*high*/, {-1, 0} /*mid: added after low*/, {0, 0} /*above*/, {0, -1} /*below*/},
         {{-1, "layer"}, {0, "low"}, {1, "high"}, {2, "mid"}, {3, "above"}, {4, "below"}},
         {Began},
         {"high began", "mid began", "above began", "low began", "below began", "layer began"}},
        {"listeners of one node in the order of adding",
         {},
         {{-1, "first"}, {-1, "second"}},
         {Began},
         {"first began", "second began"}},
        {"a swallowing claim above hides the touch from the one below",
         {{-1, 100}},
         {{-1, "play", Kind::Touch, true}, {0, "popup", Kind::Touch, true, true}},
         {Began, Moved, Ended},
         {"popup began", "popup moved", "popup ended"}},
        {"a swallowing listener that does not claim lets the touch through",
         {{-1, 100}},
         {{-1, "play", Kind::Touch, true}, {0, "popup", Kind::Touch, false, true}},
         {Began, Ended},
         {"popup began", "play began", "play ended"}},
        {"claims that do not swallow both receive the touch",
         {{-1, 100}},
         {{-1, "play", Kind::Touch, true}, {0, "popup", Kind::Touch, true}},
         {Began, Cancelled},
         {"popup began", "play began", "popup cancelled", "play cancelled"}},
        {"claims decide who gets moved and ended, and end with the touch",
         {{-1, 1}},
         {{-1, "claims", Kind::Touch, true}, {0, "declines"}},
         {Began, Moved, Ended, Moved, Ended},
         {"declines began", "claims began", "claims moved", "claims ended"}},
        {"an unclaimed touch goes nowhere after began", {}, {{-1, "a"}}, {Began, Moved, Ended}, {"a began"}},
        {"invisible nodes still listen", {}, {{-1, "hidden"}}, {Began}, {"hidden began"}, true},
        {"key events reach every key listener, topmost first",
         {{-1, 10}},
         {{-1, "play", Kind::Keys}, {0, "popup", Kind::Keys}, {0, "bare", Kind::ReleasedOnly}},
         {BackPressed, BackReleased},
         {"popup pressed 6", "play pressed 6", "popup released 6", "bare released", "play released 6"}},
    };
    for (const RoutingCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh stage for each row keeps claims, nodes and log lines of one case out of the
        // next.
        Stage stage;
        stage.layer->setVisible(!c.hideLayer);
        build(stage, c.nodes, c.listeners);
        for (const Input input : c.inputs) send(stage, input);
        EXPECT_EQ(stage.r.log, c.expected);
    }
}

// Listeners removed between events, on a layer with one child; then a touch began and key 3 released.
TEST(Dispatch, RemovedListenersHearNothing) {
    const struct {
        const char* name;
        // Receives both ids of the layer's listeners, though the first row ignores them because it
        // clears the node as a whole.
        std::function<void(Stage&, ListenerId touch, ListenerId key)> remove;
        Log expected;
    } cases[] = {
        {"removeAllListeners removes the node's own only",
         [](Stage& stage, ListenerId, ListenerId) { stage.layer->removeAllListeners(); },
         {"child began", "child released 3"}},
        {"removeListener by id",
         [](Stage& stage, ListenerId touch, ListenerId key) {
             // One removeListener call serves both kinds and gets nothing but the id, so equal ids
             // for a touch and a key listener of one node would be ambiguous.
             EXPECT_NE(touch, key);
             stage.layer->removeListener(touch);
             stage.layer->removeListener(key);
         },
         {"child began", "child released 3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Stage stage;
        build(stage, {{-1, 0}}, {{0, "child"}, {0, "child", Kind::Keys}});
        // Added after build, so the layer has its own pair of listeners next to the child's pair.
        // Only the child's lines may remain once the removal has run.
        const ListenerId touch = stage.layer->addTouchListener(stage.r.listener("layer", false));
        const ListenerId key = stage.layer->addKeyListener(stage.r.keys("layer"));
        c.remove(stage, touch, key);
        stage.core.touch(TouchPhase::Began, 10, 10);
        // No press comes first: a release is delivered on its own, without a matching pressed
        // event.
        stage.core->handleKey(3, false);
        EXPECT_EQ(stage.r.log, c.expected);
    }
}

// A listener on the top node (z 1) changes the listeners below while it is being asked, on the first
// touch only; a second touch shows what was left.
TEST(Dispatch, ListenersChangedDuringDispatch) {
    const struct {
        const char* name;
        // Works in two steps. The outer function runs before any touch and sets up what is to be
        // changed; the function it returns is run later, from inside the top listener's began.
        std::function<std::function<void()>(Stage&, Node* low, Node* top)> prepare;  // returns the change
        Log firstTouch, secondTouch;
    } cases[] = {
        {"a listener removed is not called again",
         [](Stage& stage, Node*, Node*) -> std::function<void()> {
             // Sits on the layer, which is asked after its child top, so at the moment of removal
             // this listener is still waiting for its turn in the same event.
             const ListenerId lower = stage.layer->addTouchListener(stage.r.listener("lower"));
             return [&stage, lower] { stage.layer->removeListener(lower); };
         },
         {"top began"},
         {"top began"}},
        {"a listener whose node is removed is not called",
         [](Stage& stage, Node* low, Node*) -> std::function<void()> {
             low->addTouchListener(stage.r.listener("victim"));
             // The listener itself is not removed here. Taking its node out of the tree has to be
             // enough to silence it, even in the event already under way.
             return [low] { low->removeFromParent(); };
         },
         {"top began"},
         {"top began"}},
        {"a listener added waits for the next event",
         [](Stage& stage, Node* low, Node* top) -> std::function<void()> {
             return [&stage, low, top] {
                 // Low comes after top in the order of asking, yet this listener must not be
                 // reached by the current touch. On the second touch late-top follows top, being
                 // later on the same node, and late comes after both.
                 low->addTouchListener(stage.r.listener("late", false));
                 top->addTouchListener(stage.r.listener("late-top", false));
             };
         },
         {"top began"},
         {"top began", "late-top began", "late began"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Stage stage;
        build(stage, {{-1, 0}, {-1, 1}}, {});
        Node* low = stage.nodes[0];
        Node* top = stage.nodes[1];
        std::function<void()> change = c.prepare(stage, low, top);
        TouchListener l;
        l.began = [&](const Touch&) {
            stage.r.log.push_back("top began");
            // The exchange empties change before the old function is called, so the second touch
            // finds nothing to run and the change happens once.
            if (change) std::exchange(change, nullptr)();
            return false;
        };
        top->addTouchListener(l);
        stage.core.touch(TouchPhase::Began, 10, 10);
        EXPECT_EQ(stage.r.log, c.firstTouch);
        // Cleared so that the second comparison holds only what the second touch caused.
        stage.r.log.clear();
        stage.core.touch(TouchPhase::Began, 10, 10);
        EXPECT_EQ(stage.r.log, c.secondTouch);
    }
}

// Two touches overlap on one listener, which claims id 1 and declines id 2. The end of 2 must
// therefore log nothing, while the end of 1 still arrives although 2 began and ended in between.
TEST(Dispatch, ClaimsAreByTouchId) {
    Stage stage;
    TouchListener l;
    l.began = [&](const Touch& t) {
        stage.r.log.push_back("a began " + std::to_string(t.id));
        return t.id == 1;
    };
    l.ended = [&](const Touch& t) { stage.r.log.push_back("a ended " + std::to_string(t.id)); };
    stage.layer->addTouchListener(l);
    stage.core.touch(TouchPhase::Began, 10, 10, 1);
    stage.core.touch(TouchPhase::Began, 10, 10, 2);
    stage.core.touch(TouchPhase::Ended, 10, 10, 2);
    stage.core.touch(TouchPhase::Ended, 10, 10, 1);
    EXPECT_EQ(stage.r.log, (Log{"a began 1", "a began 2", "a ended 1"}));
}

TEST(Dispatch, TouchCarriesViewPixels) {
    test::CoreOptions options;
    // Has to be set before the director is built from the options.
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
    // Calls the director directly instead of the touch helper, so the point is given in view
    // pixels. It must come back from locationInView unchanged, as 100 and 200.
    core->handleTouch(TouchPhase::Began, 0, {100, 200});
    EXPECT_EQ(got.x, 100);
    EXPECT_EQ(got.y, 200);
}

TEST(Dispatch, ListenerRemovingItselfAndItsNodeInsideItsCallbackIsSafe) {
    Stage stage;
    Node* n = stage.layer->addChild(std::make_unique<Node>());
    std::string big(200, 'x');  // a capture too large for the function's own buffer
    int calls = 0;
    TouchListener l;
    l.began = [&calls, n, big](const Touch&) {
        // From here on the listener being run is no longer registered, and the next line also
        // detaches its node. Dispatch must keep the function alive until it returns, or reading
        // big below would touch freed memory.
        n->removeAllListeners();
        n->removeFromParent();
        ++calls;
        return big.size() == 200;  // the capture is still alive here
    };
    n->addTouchListener(l);
    stage.core.touch(TouchPhase::Began, 10, 10);
    stage.core.touch(TouchPhase::Ended, 10, 10);
    // Gives the detached node a frame in which to be freed, so the last touch would expose a
    // pointer still kept to it. The count stays at 1.
    stage.core.frames(1);
    stage.core.touch(TouchPhase::Began, 10, 10);
    EXPECT_EQ(calls, 1);
}

TEST(Dispatch, ClaimOfANodeFreedBeforeTheEndIsDropped) {
    Stage stage;
    build(stage, {{-1, 0}}, {{0, "n", Kind::Touch, true}});
    stage.core.touch(TouchPhase::Began, 10, 10);
    // The touch is claimed at this point and has not ended. After the next frame the pointer in
    // stage.nodes[0] dangles and must not be used again.
    stage.nodes[0]->removeFromParent();
    stage.core.frames(1);  // freed
    stage.core.touch(TouchPhase::Moved, 10, 10);
    stage.core.touch(TouchPhase::Ended, 10, 10);
    EXPECT_EQ(stage.r.log, (Log{"n began"}));
}

// Covers two ways of being outside: a layer in a scene that is built but not yet running, and a
// node without a parent.
TEST(Dispatch, ListenersOfANodeOutsideTheRunningSceneGetNothing) {
    Stage stage;
    Recorder& r = stage.r;
    auto next = Scene::create();
    Layer* waiting = next->add(Layer::create());
    waiting->addTouchListener(r.listener("waiting"));
    waiting->addKeyListener(r.keys("waiting"));
    auto loose = std::make_unique<Node>();
    loose->addTouchListener(r.listener("loose"));
    stage.core.touch(TouchPhase::Began, 10, 10);
    stage.core->handleKey(kKeyBack, false);
    EXPECT_TRUE(r.log.empty());
    // Moving the scene hands over its ownership. The switch itself needs the frame below, after
    // which waiting hears the touch and loose still does not.
    stage.core->replaceScene(std::move(next));
    stage.core.frames(1);
    stage.core.touch(TouchPhase::Began, 10, 10);
    EXPECT_EQ(r.log, (Log{"waiting began"}));
}

// The listener claims the first touch, so its moved and ended still arrive while the replacement
// is pending. The second began and the key are dropped before the frame makes the change, and the
// last began finds the new, empty scene.
TEST(Dispatch, OldSceneListenersStopWhenTheSceneIsReplaced) {
    Stage stage;
    stage.layer->addTouchListener(stage.r.listener("old"));
    stage.layer->addKeyListener(stage.r.keys("old"));
    stage.core.touch(TouchPhase::Began, 10, 10);
    stage.core->replaceScene(Scene::create());
    stage.core.touch(TouchPhase::Moved, 10, 10);  // the touch it holds goes on until the change
    stage.core.touch(TouchPhase::Ended, 10, 10);
    stage.core.touch(TouchPhase::Began, 10, 10);  // but a scene that asked to be replaced takes no new one
    stage.core->handleKey(kKeyBack, false);
    stage.core.frames(1);
    stage.core.touch(TouchPhase::Began, 10, 10);
    EXPECT_EQ(stage.r.log, (Log{"old began", "old moved", "old ended"}));
}

// The key or touch that makes a scene ask to be replaced reaches no listener after the one that asked.
TEST(Dispatch, AListenerThatReplacesTheSceneEndsTheEvent) {
    // Both rounds build the same listeners and differ only in the event sent, so the key and the
    // touch path are held to the same rule.
    for (const bool byKey : {true, false}) {
        SCOPED_TRACE(byKey ? "key" : "touch");
        Stage stage;
        Layer* top = stage.layer->add(Layer::create());  // a child: asked first
        KeyListener leaves;
        leaves.released = [&](int) {
            stage.r.log.push_back("leaves");
            stage.core->replaceScene(Scene::create());
        };
        top->addKeyListener(std::move(leaves));
        TouchListener leavesOnTouch;
        leavesOnTouch.began = [&](const Touch&) {
            stage.r.log.push_back("leaves");
            stage.core->replaceScene(Scene::create());
            // Neither claims nor swallows, so the request to replace the scene is the only thing
            // that can keep the touch from the layer below.
            return false;
        };
        top->addTouchListener(std::move(leavesOnTouch));
        stage.layer->addKeyListener(stage.r.keys("below"));
        stage.layer->addTouchListener(stage.r.listener("below"));
        if (byKey) {
            stage.core->handleKey(kKeyBack, false);
        } else {
            stage.core.touch(TouchPhase::Began, 10, 10);
        }
        EXPECT_EQ(stage.r.log, (Log{"leaves"}));
    }
}

TEST(Dispatch, InputIsIgnoredDuringATransition) {
    Stage stage;
    Recorder& r = stage.r;
    auto next = Scene::create();
    Layer* layer = next->add(Layer::create());
    layer->addTouchListener(r.listener("new"));
    layer->addKeyListener(r.keys("new"));
    stage.core->replaceScene(std::move(next), 0.3f);
    stage.core.frames(1);
    // An assertion that stops the test, since silence proves nothing unless a transition is really
    // running.
    ASSERT_TRUE(stage.core->inTransition());
    stage.core.touch(TouchPhase::Began, 10, 10);
    stage.core->handleKey(kKeyBack, false);
    EXPECT_TRUE(r.log.empty());
    // Together with the frame above this makes 18 frames, enough to complete the 0.3 second
    // transition.
    stage.core.frames(17);
    EXPECT_FALSE(stage.core->inTransition());
    stage.core.touch(TouchPhase::Ended, 10, 10);  // the end of the ignored touch: nothing
    stage.core.touch(TouchPhase::Began, 10, 10);
    stage.core->handleKey(kKeyBack, false);
    // The touch begun during the transition left no claim behind, so its end is absent here. The
    // new scene takes input normally from then on.
    EXPECT_EQ(r.log, (Log{"new began", "new released 6"}));
}

}  // namespace
}  // namespace engine
