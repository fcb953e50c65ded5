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
    : anchor_{0.0f, 0.0f}, life_(std::make_shared<detail::Liveness>()), internals_(std::make_unique<Internals>()) {
    life_->node = this;
}

Node::~Node() {
    life_->node = nullptr;
    // Listeners die with their node: a claim or a dispatch snapshot still holding one sees it dead.
    internals_->dropListeners();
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

namespace {

// Listeners are marked dead at once; the dispatcher holds its own reference to the one it calls.
template <class Entry>
void dropAll(std::vector<std::shared_ptr<Entry>>& entries) {
    for (auto& e : entries) e->alive = false;
    entries.clear();
}

template <class Entry>
bool dropOne(std::vector<std::shared_ptr<Entry>>& entries, ListenerId id) {
    const auto it = std::find_if(entries.begin(), entries.end(), [id](const auto& e) { return e->id == id; });
    if (it == entries.end()) return false;
    (*it)->alive = false;
    entries.erase(it);
    return true;
}

}  // namespace

void Node::Internals::stopActions() {
    // Those being stepped right now are only marked (one of them may be the caller).
    if (steppingActions) {
        for (auto& a : actions) a.cancelled = true;
    } else {
        actions.clear();
    }
    incomingActions.clear();
}

void Node::Internals::stopTimers() {
    // The same rule while this node's timers fire.
    if (firingTimers) {
        for (auto& t : timers) t.dead = true;
    } else {
        timers.clear();
    }
    incomingTimers.clear();
    updateScheduled = false;
}

void Node::Internals::dropListeners() {
    dropAll(touchListeners);
    dropAll(keyListeners);
    dropAll(viewListeners);
}

void Node::Internals::stopOwn() {
    stopActions();
    stopTimers();
    dropListeners();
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

void Node::stopAllActions() { internals_->stopActions(); }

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

namespace {

// New timers wait in incomingTimers until the next frame's promotion.
TimerId addTimer(Node::Internals& in, std::function<void(float)> callback, float interval, bool repeat) {
    if (!callback) return 0;
    detail::Timer t;
    t.id = in.nextTimerId++;
    t.callback = std::move(callback);
    t.interval = interval > 0 ? interval : 0;
    t.repeat = repeat;
    in.incomingTimers.push_back(std::move(t));
    return in.incomingTimers.back().id;
}

}  // namespace

TimerId Node::schedule(std::function<void(float)> callback, float interval) {
    return addTimer(*internals_, std::move(callback), interval, true);
}

TimerId Node::scheduleOnce(std::function<void(float)> callback, float delay) {
    return addTimer(*internals_, std::move(callback), delay, false);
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

void Node::unscheduleAll() { internals_->stopTimers(); }

// ---------------------------------------------------------------------------------------------
// Listeners (dispatch: input_dispatch.cpp).

namespace {

template <class Listener>
ListenerId addListener(Node& node, Node::Internals& in,
                       std::vector<std::shared_ptr<detail::ListenerEntry<Listener>>>& entries, Listener listener) {
    auto e = std::make_shared<detail::ListenerEntry<Listener>>();
    e->id = in.nextListenerId++;
    e->node = &node;
    e->listener = std::move(listener);
    // A retired node takes no listener (it will never receive anything).
    if (in.retired) return e->id;
    entries.push_back(std::move(e));
    return entries.back()->id;
}

}  // namespace

ListenerId Node::addTouchListener(TouchListener listener) {
    return addListener(*this, *internals_, internals_->touchListeners, std::move(listener));
}

ListenerId Node::addKeyListener(KeyListener listener) {
    return addListener(*this, *internals_, internals_->keyListeners, std::move(listener));
}

ListenerId Node::addViewListener(ViewListener listener) {
    return addListener(*this, *internals_, internals_->viewListeners, std::move(listener));
}

void Node::removeListener(ListenerId id) {
    if (!dropOne(internals_->touchListeners, id) && !dropOne(internals_->keyListeners, id))
        dropOne(internals_->viewListeners, id);
}

void Node::removeAllListeners() { internals_->dropListeners(); }

// ---------------------------------------------------------------------------------------------
// Dump and drawing: plain nodes add nothing.

void Node::writeDumpFields(JsonWriter&) const {}
void Node::writeState(JsonWriter&) const {}
void Node::draw(DrawList&, const Affine&) const {}

}  // namespace engine
