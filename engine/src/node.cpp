// Node: hierarchy with deferred release, draw order, and the per-node lists of actions, timers and
// listeners (their stepping lives in scheduler.cpp, their dispatch in input_dispatch.cpp).
#include "engine/node.h"

#include <algorithm>
#include <utility>

#include "engine/director.h"
#include "engine/scene.h"
#include "node_internals.h"

namespace engine {

// ---------------------------------------------------------------------------------------------
// The graveyard of detached nodes.

namespace detail {

std::vector<std::unique_ptr<Node>>& detachedNodes() {
    static std::vector<std::unique_ptr<Node>> nodes;
    return nodes;
}

void freeDetachedNodes() {
    // A destructor may detach further nodes (a game node removing a sibling), so free in rounds; the
    // spare list keeps its capacity, so a steady frame allocates nothing here.
    static std::vector<std::unique_ptr<Node>> spare;
    auto& nodes = detachedNodes();
    while (!nodes.empty()) {
        nodes.swap(spare);
        spare.clear();
    }
}

}  // namespace detail

// ---------------------------------------------------------------------------------------------
// Life.

Node::Node()
    : anchor_{0.0f, 0.0f},
      life_(std::make_shared<detail::Liveness>()),
      internals_(std::make_unique<Internals>()) {
    life_->node = this;
}

Node::~Node() {
    life_->node = nullptr;
    // Listeners die with their node: a claim or a dispatch snapshot still holding one sees it dead.
    for (auto& e : internals_->touchListeners) e->alive = false;
    for (auto& e : internals_->keyListeners) e->alive = false;
    // Children go before the rest of this node; they no longer have a parent to look at.
    for (auto& child : internals_->owned) child->parent_ = nullptr;
    internals_->drawOrder.clear();
    internals_->owned.clear();
}

bool Node::init() { return true; }

// ---------------------------------------------------------------------------------------------
// Hierarchy.

Node* Node::addChild(std::unique_ptr<Node> child, int zOrder) {
    if (!child) return nullptr;
    Node* raw = child.get();
    if (raw->parent_ != nullptr || raw == this) {
        // Only reachable by misuse (a pointer owned twice); leave it to its other owner.
        (void)child.release();
        return nullptr;
    }
    raw->parent_ = this;
    raw->zOrder_ = zOrder;
    raw->internals_->arrival = internals_->nextArrival++;
    internals_->owned.push_back(std::move(child));
    internals_->drawOrder.push_back(raw);
    internals_->orderDirty = true;
    // A child added to a node that will never run again never runs either.
    if (internals_->retired) Internals::retireTree(*raw);
    return raw;
}

Node* Node::addChild(std::unique_ptr<Node> child, int zOrder, int tag) {
    Node* raw = addChild(std::move(child), zOrder);
    if (raw) raw->setTag(tag);
    return raw;
}

void Node::removeChild(Node* child) {
    if (child == nullptr || child->parent_ != this) return;
    auto& owned = internals_->owned;
    auto it = std::find_if(owned.begin(), owned.end(), [child](const auto& p) { return p.get() == child; });
    if (it == owned.end()) return;
    Internals::retireTree(*child);
    child->parent_ = nullptr;
    detail::detachedNodes().push_back(std::move(*it));
    owned.erase(it);
    auto& order = internals_->drawOrder;
    order.erase(std::find(order.begin(), order.end(), child));  // keeps the rest in draw order
}

void Node::removeFromParent() {
    if (parent_) parent_->removeChild(this);
}

void Node::removeAllChildren() {
    auto& owned = internals_->owned;
    if (owned.empty()) return;
    auto& graveyard = detail::detachedNodes();
    // Move the list out first: a child's retirement must not see a half-emptied list.
    std::vector<std::unique_ptr<Node>> children = std::move(owned);
    owned.clear();
    internals_->drawOrder.clear();
    internals_->orderDirty = false;
    for (auto& child : children) {
        Internals::retireTree(*child);
        child->parent_ = nullptr;
        graveyard.push_back(std::move(child));
    }
}

Node* Node::childByTag(int tag) const {
    for (const auto& child : internals_->owned)
        if (child->tag_ && *child->tag_ == tag) return child.get();
    return nullptr;
}

const std::vector<Node*>& Node::children() const { return internals_->sorted(); }

const std::vector<Node*>& Node::Internals::sorted() {
    if (orderDirty) {
        // std::sort, not std::stable_sort: the arrival number breaks ties and nothing is allocated.
        std::sort(drawOrder.begin(), drawOrder.end(), [](const Node* a, const Node* b) {
            if (a->zOrder_ != b->zOrder_) return a->zOrder_ < b->zOrder_;
            return a->internals_->arrival < b->internals_->arrival;
        });
        orderDirty = false;
    }
    return drawOrder;
}

void Node::setZOrder(int z) {
    if (z == zOrder_) return;
    zOrder_ = z;
    if (parent_) parent_->internals_->orderDirty = true;
}

void Node::setOpacity(int o) { opacity_ = std::clamp(o, 0, 255); }

bool Node::isRunning() const {
    if (internals_->retired) return false;
    Director* director = Director::currentOrNull();
    if (director == nullptr) return false;
    const Node* root = this;
    while (root->parent_) root = root->parent_;
    return root == director->runningScene();
}

// ---------------------------------------------------------------------------------------------
// Stopping.

void Node::Internals::stopOwn() {
    // Actions: those being stepped right now are only marked (one of them may be the caller).
    if (steppingActions) {
        for (auto& a : actions) a.cancelled = true;
    } else {
        actions.clear();
    }
    incomingActions.clear();
    // Timers: the same rule while this node's timers fire.
    if (firingTimers) {
        for (auto& t : timers) t.dead = true;
    } else {
        timers.clear();
    }
    incomingTimers.clear();
    updateScheduled = false;
    // Listeners: marked dead at once; the dispatcher holds its own reference to the one it calls.
    for (auto& e : touchListeners) e->alive = false;
    for (auto& e : keyListeners) e->alive = false;
    touchListeners.clear();
    keyListeners.clear();
}

void Node::Internals::retireTree(Node& node) {
    Internals& in = *node.internals_;
    in.retired = true;
    in.stopOwn();
    for (auto& child : in.owned) retireTree(*child);
}

// ---------------------------------------------------------------------------------------------
// Actions (stepping: scheduler.cpp).

void Node::runAction(std::unique_ptr<Action> action) {
    if (!action) return;
    // Start values are read now (as the node is when the action is run); the first step comes with
    // the next frame's step 3, however late in the current frame this is called.
    action->start(this);
    internals_->incomingActions.push_back(std::move(action));
}

void Node::stopAllActions() {
    Internals& in = *internals_;
    if (in.steppingActions) {
        for (auto& a : in.actions) a.cancelled = true;
    } else {
        in.actions.clear();
    }
    in.incomingActions.clear();
}

int Node::runningActionCount() const {
    int n = static_cast<int>(internals_->incomingActions.size());
    for (const auto& a : internals_->actions)
        if (!a.cancelled && !a.action->isDone()) ++n;
    return n;
}

// ---------------------------------------------------------------------------------------------
// Scheduler (firing: scheduler.cpp).

void Node::scheduleUpdate() { internals_->updateScheduled = true; }
void Node::unscheduleUpdate() { internals_->updateScheduled = false; }
void Node::update(float) {}

TimerId Node::schedule(std::function<void(float)> callback, float interval) {
    if (!callback) return 0;
    detail::Timer t;
    t.id = internals_->nextTimerId++;
    t.callback = std::move(callback);
    t.interval = interval > 0 ? interval : 0;
    t.repeat = true;
    internals_->incomingTimers.push_back(std::move(t));
    return internals_->incomingTimers.back().id;
}

TimerId Node::scheduleOnce(std::function<void(float)> callback, float delay) {
    if (!callback) return 0;
    detail::Timer t;
    t.id = internals_->nextTimerId++;
    t.callback = std::move(callback);
    t.interval = delay > 0 ? delay : 0;
    t.repeat = false;
    internals_->incomingTimers.push_back(std::move(t));
    return internals_->incomingTimers.back().id;
}

void Node::unschedule(TimerId id) {
    Internals& in = *internals_;
    std::erase_if(in.incomingTimers, [id](const detail::Timer& t) { return t.id == id; });
    if (in.firingTimers) {
        for (auto& t : in.timers)
            if (t.id == id) t.dead = true;
    } else {
        std::erase_if(in.timers, [id](const detail::Timer& t) { return t.id == id; });
    }
}

void Node::unscheduleAll() {
    Internals& in = *internals_;
    in.incomingTimers.clear();
    if (in.firingTimers) {
        for (auto& t : in.timers) t.dead = true;
    } else {
        in.timers.clear();
    }
    in.updateScheduled = false;
}

// ---------------------------------------------------------------------------------------------
// Listeners (dispatch: input_dispatch.cpp).

ListenerId Node::addTouchListener(TouchListener listener) {
    auto e = std::make_shared<detail::TouchEntry>();
    e->id = internals_->nextListenerId++;
    e->node = this;
    e->listener = std::move(listener);
    // A retired node takes no listener (it will never receive anything).
    e->alive = !internals_->retired;
    if (e->alive) internals_->touchListeners.push_back(e);
    return e->id;
}

ListenerId Node::addKeyListener(KeyListener listener) {
    auto e = std::make_shared<detail::KeyEntry>();
    e->id = internals_->nextListenerId++;
    e->node = this;
    e->listener = std::move(listener);
    e->alive = !internals_->retired;
    if (e->alive) internals_->keyListeners.push_back(e);
    return e->id;
}

void Node::removeListener(ListenerId id) {
    auto& touch = internals_->touchListeners;
    for (auto it = touch.begin(); it != touch.end(); ++it) {
        if ((*it)->id == id) {
            (*it)->alive = false;
            touch.erase(it);
            return;
        }
    }
    auto& keys = internals_->keyListeners;
    for (auto it = keys.begin(); it != keys.end(); ++it) {
        if ((*it)->id == id) {
            (*it)->alive = false;
            keys.erase(it);
            return;
        }
    }
}

void Node::removeAllListeners() {
    for (auto& e : internals_->touchListeners) e->alive = false;
    for (auto& e : internals_->keyListeners) e->alive = false;
    internals_->touchListeners.clear();
    internals_->keyListeners.clear();
}

// ---------------------------------------------------------------------------------------------
// Dump and drawing: plain nodes add nothing.

void Node::writeDumpFields(JsonWriter&) const {}
void Node::writeState(JsonWriter&) const {}
void Node::draw(DrawList&, const Affine&) const {}

}  // namespace engine
