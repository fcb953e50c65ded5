// Node: hierarchy, draw order, deferred release, weak references, actions on nodes.
#include "engine/node.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/action.h"
#include "engine/events.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "support/core_director.h"

namespace engine {
namespace {

// The tag stands in for the node's identity, so an expected order can be written as a list of
// numbers.
std::unique_ptr<Node> makeNode(int tag) {
    auto n = std::make_unique<Node>();
    n->setTag(tag);
    return n;
}

// Counts into the test's own variable, so the number can still be read after the node has been
// freed.
struct UpdateCounter : Node {
    explicit UpdateCounter(int& n) : count(n) {}
    void update(float) override { ++count; }
    int& count;
};

// Reads the children in the order the parent keeps them, which is their draw order. A node without
// a tag shows as -1.
std::vector<int> tagsOf(const Node& parent) {
    std::vector<int> tags;
    for (const Node* c : parent.children()) tags.push_back(c->tag().value_or(-1));
    return tags;
}

// Sorting is by z first and by arrival within one z: 3 and 6 at -1, then 1 and 4 at 0, then 2 and
// 5 at 5.
TEST(Node, ChildrenDrawInZOrderThenOrderOfAdding) {
    Node parent;
    parent.addChild(makeNode(1));
    parent.addChild(makeNode(2), 5);
    parent.addChild(makeNode(3), -1);
    parent.addChild(makeNode(4));
    parent.addChild(makeNode(5), 5);
    parent.addChild(makeNode(6), -1);
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{3, 6, 1, 4, 2, 5}));
}

// A node keeps its place in the order of arrival through changes of z. The third node goes to the
// front at -2, and on its return to 0 it stands after the second again, not at the place of a
// newcomer.
TEST(Node, ChangingZOrderResortsAndKeepsArrivalForTies) {
    Node parent;
    Node* a = parent.addChild(makeNode(1));
    parent.addChild(makeNode(2));
    Node* c = parent.addChild(makeNode(3));
    c->setZOrder(-2);
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{3, 1, 2}));
    a->setZOrder(1);
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{3, 2, 1}));
    c->setZOrder(0);  // back among the z 0 ones, by its order of adding (after 2)
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{2, 3, 1}));
}

TEST(Node, AddChildWithTagAndChildByTag) {
    Node parent;
    Node* a = parent.addChild(std::make_unique<Node>(), 0, 7);
    Node* b = parent.addChild(std::make_unique<Node>(), 3, 8);
    EXPECT_EQ(parent.childByTag(7), a);
    EXPECT_EQ(parent.childByTag(8), b);
    EXPECT_EQ(parent.childByTag(9), nullptr);
    EXPECT_EQ(b->zOrder(), 3);
    EXPECT_EQ(a->parent(), &parent);
    // Adding null is allowed: nothing is added and null comes back.
    EXPECT_EQ(parent.addChild(nullptr), nullptr);
}

TEST(Node, TypedAddReturnsTheChild) {
    Node parent;
    auto scene = std::make_unique<Scene>();
    // add() returns the type it was given, so the caller gets a Scene* without a cast, while
    // ownership passes to the parent.
    Scene* raw = parent.add(std::move(scene), 2);
    EXPECT_EQ(raw->parent(), &parent);
    EXPECT_EQ(raw->zOrder(), 2);
}

TEST(Node, OpacityIsClamped) {
    Node n;
    // Clamping matters because a plain cut to one byte would turn 300 into 44, an almost clear
    // node instead of a solid one.
    n.setOpacity(300);
    EXPECT_EQ(n.opacity(), 255);
    n.setOpacity(-4);
    EXPECT_EQ(n.opacity(), 0);
}

// Removal takes the node out of the tree at once but puts off freeing it, so callbacks still
// running on it in this frame do not touch freed memory. A weak reference follows the freeing, not
// the removal.
TEST(Node, RemovedNodeLivesUntilTheEndOfTheFrame) {
    test::CoreDirector core;
    Layer* layer = core.runLayer();
    Node* child = layer->addChild(makeNode(1));
    WeakRef<Node> weak = child->weak();
    child->removeFromParent();
    EXPECT_EQ(child->parent(), nullptr);  // still readable: not freed yet
    EXPECT_TRUE(layer->children().empty());
    EXPECT_EQ(weak.get(), child);
    core.frames(1);
    EXPECT_EQ(weak.get(), nullptr);
}

TEST(Node, RemoveChildAndRemoveAllChildren) {
    test::CoreDirector core;
    Layer* layer = core.runLayer();
    Node* a = layer->addChild(makeNode(1));
    Node* b = layer->addChild(makeNode(2));
    Node* c = layer->addChild(makeNode(3));
    auto wa = a->weak(), wb = b->weak(), wc = c->weak();
    layer->removeChild(b);
    EXPECT_EQ(tagsOf(*layer), (std::vector<int>{1, 3}));
    // This node lives on the stack, so the parent must not take it over or free it when it turns
    // out not to be a child.
    Node other;
    layer->removeChild(&other);  // not a child: nothing happens
    EXPECT_EQ(layer->children().size(), 2u);
    layer->removeAllChildren();
    EXPECT_TRUE(layer->children().empty());
    // The node removed first is also still alive, as no frame has ended since; one frame then
    // frees the three together.
    EXPECT_TRUE(wa && wb && wc);
    core.frames(1);
    EXPECT_FALSE(wa || wb || wc);
}

TEST(Node, WeakRefTurnsNullWhenTheNodeIsDestroyed) {
    WeakRef<Node> weak;
    EXPECT_EQ(weak.get(), nullptr);
    {
        auto n = std::make_unique<Sprite>();
        weak = n->weak();
        EXPECT_EQ(weak.get(), n.get());
        // The typed form gives a reference to the derived class and follows the same object.
        auto typed = n->weak<Sprite>();
        EXPECT_EQ(typed.get(), n.get());
    }
    EXPECT_EQ(weak.get(), nullptr);
}

// Removal stops the whole subtree, not just the node it is called on: the timer and the update sit
// on the child, the action and the touch listener on the grandchild.
TEST(Node, DetachedNodeStopsAtOnce) {
    test::CoreDirector core;
    Layer* layer = core.runLayer();
    int timerCalls = 0, updates = 0, actionCalls = 0;
    Node* child = layer->addChild(std::make_unique<UpdateCounter>(updates));
    Node* grandchild = child->addChild(makeNode(2));
    child->schedule([&](float) { ++timerCalls; }, 0);
    grandchild->runAction(act::call([&] { ++actionCalls; }));
    grandchild->addTouchListener(TouchListener{[](const Touch&) { return true; }, {}, {}, {}, false});
    child->scheduleUpdate();
    child->removeFromParent();
    // Checked before any frame runs, so the action was stopped by the removal itself. The
    // grandchild can still be read because it is not freed until the frame ends.
    EXPECT_EQ(grandchild->runningActionCount(), 0);
    core.frames(2);
    EXPECT_EQ(timerCalls, 0);
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(actionCalls, 0);
}

// ---- actions on nodes ----

TEST(NodeActions, FirstStepComesWithTheNextFrame) {
    test::CoreDirector core;
    Layer* layer = core.runLayer();
    Node* n = layer->addChild(std::make_unique<Node>());
    n->runAction(act::moveTo(1.0f, {60, 0}));
    EXPECT_EQ(n->runningActionCount(), 1);
    EXPECT_EQ(n->position().x, 0.0f);
    core.frames(1);
    // One frame of 1/60 s moves it 60 / 60 = 1 point.
    EXPECT_NEAR(n->position().x, 1.0f, 1e-4);
    core.frames(58);
    // After 59 frames the move is still running; the 60th ends it, and the position must then be
    // exactly the goal, without rounding left over.
    EXPECT_EQ(n->runningActionCount(), 1);
    core.frames(1);
    EXPECT_EQ(n->position().x, 60.0f);
    EXPECT_EQ(n->runningActionCount(), 0);
}

TEST(NodeActions, InstantActionRunsInTheNextFrame) {
    test::CoreDirector core;
    Layer* layer = core.runLayer();
    Node* n = layer->addChild(std::make_unique<Node>());
    int calls = 0;
    n->runAction(act::call([&] { ++calls; }));
    EXPECT_EQ(calls, 0);
    // Even an action without duration counts as running until a frame has stepped it.
    EXPECT_EQ(n->runningActionCount(), 1);
    core.frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(n->runningActionCount(), 0);
    core.frames(1);
    EXPECT_EQ(calls, 1);
}

TEST(NodeActions, ActionRunFromACallbackStartsInTheFollowingFrame) {
    test::CoreDirector core;
    Layer* layer = core.runLayer();
    Node* a = layer->addChild(std::make_unique<Node>());
    Node* b = layer->addChild(std::make_unique<Node>());  // stepped after a in the same frame
    int bCalls = 0;
    // Without the rule, b would run its new action in this same frame, as its turn comes after
    // a's; the result would then depend on the order of the nodes.
    a->runAction(act::call([&] { b->runAction(act::call([&] { ++bCalls; })); }));
    core.frames(1);
    EXPECT_EQ(bCalls, 0);
    EXPECT_EQ(b->runningActionCount(), 1);
    core.frames(1);
    EXPECT_EQ(bCalls, 1);
}

// A node outside the running scene keeps its actions but gets no time for them: after ten frames
// it has not moved, and the action still waits.
TEST(NodeActions, ActionsOfANodeOutsideTheRunningSceneDoNotStep) {
    test::CoreDirector core;
    core.runLayer();
    auto loose = std::make_unique<Node>();
    loose->runAction(act::moveTo(1.0f, {60, 0}));
    core.frames(10);
    EXPECT_EQ(loose->position().x, 0.0f);
    EXPECT_EQ(loose->runningActionCount(), 1);
}

TEST(NodeActions, StopAllActionsFromItsOwnCallback) {
    test::CoreDirector core;
    Layer* layer = core.runLayer();
    Node* n = layer->addChild(std::make_unique<Node>());
    int after = 0;
    // Started first, so a second action is present when the callback stops everything.
    n->runAction(act::moveTo(10.0f, {600, 0}));
    n->runAction(act::seq(act::call([n] { n->stopAllActions(); }), act::call([&] { ++after; })));
    core.frames(1);
    EXPECT_EQ(n->runningActionCount(), 0);
    // The position is noted, not assumed, because the move may have taken one step before it was
    // stopped.
    const float x = n->position().x;
    core.frames(5);
    EXPECT_EQ(n->position().x, x);  // the move was stopped too
    EXPECT_LE(after, 1);            // the rest of the running step may finish, nothing after it
}

TEST(NodeActions, RunningAndStoppingFromACallbackIsSafe) {
    test::CoreDirector core;
    Layer* layer = core.runLayer();
    Node* n = layer->addChild(std::make_unique<Node>());
    int second = 0;
    // The callback first stops the very action it belongs to, then adds two more. Both must
    // survive the clean-up of the stopped one, and neither may be stepped before the next frame.
    n->runAction(act::call([&, n] {
        n->stopAllActions();
        n->runAction(act::call([&] { ++second; }));
        n->runAction(act::delay(1.0f));
    }));
    core.frames(1);
    EXPECT_EQ(n->runningActionCount(), 2);
    core.frames(1);
    EXPECT_EQ(second, 1);
    // The call has finished, while the delay of one second has most of its 60 frames to go.
    EXPECT_EQ(n->runningActionCount(), 1);
}

TEST(NodeActions, NodeRemovedInsideItsOwnActionStaysValidUntilFrameEnd) {
    test::CoreDirector core;
    Layer* layer = core.runLayer();
    Node* n = layer->addChild(std::make_unique<Node>());
    auto weak = n->weak();
    bool touchedAfter = false;
    // The call removes its node, then keeps using it; the sequence goes on with the next step.
    n->runAction(act::seq(act::call([n, &touchedAfter] {
                              n->removeFromParent();
                              n->setPosition(5, 5);  // still a live object
                              touchedAfter = n->parent() == nullptr;
                          }),
                          act::moveBy(0.0f, {1, 1})));
    core.frames(1);
    EXPECT_TRUE(touchedAfter);
    EXPECT_EQ(weak.get(), nullptr);  // freed at step 5 of that frame
    // More frames run to show that nothing still steps the freed node.
    core.frames(2);
}

TEST(NodeActions, NodeRemovingItsParentInsideItsAction) {
    test::CoreDirector core;
    Layer* layer = core.runLayer();
    Node* parent = layer->addChild(std::make_unique<Node>());
    Node* child = parent->addChild(std::make_unique<Node>());
    Node* sibling = parent->addChild(std::make_unique<Node>());
    int siblingCalls = 0;
    // The sibling's action is started first, yet the child acts first: turns follow the order of
    // the nodes, not the order in which actions were started.
    sibling->runAction(act::call([&] { ++siblingCalls; }));
    child->runAction(act::call([parent] { parent->removeFromParent(); }));
    // The child removes its own parent while the children are being stepped, so the walk must cope
    // with the branch it is in leaving the tree.
    core.frames(1);
    EXPECT_EQ(siblingCalls, 0);  // stopped before its turn
    EXPECT_TRUE(layer->children().empty());
}

TEST(NodeActions, RemovalFromAnotherNodesCallbackStopsItThisFrame) {
    test::CoreDirector core;
    Layer* layer = core.runLayer();
    Node* a = layer->addChild(std::make_unique<Node>());
    Node* b = layer->addChild(std::make_unique<Node>());
    int bCalls = 0;
    b->runAction(act::call([&] { ++bCalls; }));
    // The timer shares the counter with the action, so a count of 0 shows that the removal stopped
    // both kinds of work.
    b->scheduleOnce([&](float) { ++bCalls; }, 0);
    a->runAction(act::call([b] { b->removeFromParent(); }));
    core.frames(1);
    EXPECT_EQ(bCalls, 0);
}

}  // namespace
}  // namespace engine
