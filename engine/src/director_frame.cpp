// One frame: posted tasks, the pending scene change, actions, hooks and timers of the running scene,
// the draw list, and the release of detached nodes. A steady frame allocates nothing: the node list,
// the task batch and the draw list keep their capacity from frame to frame.
//
// Counting: frameCount() and time() count the frames that were stepped (steps 2 to 5 ran); they move
// at the end of such a frame. A frame while the animation is stopped runs only the posted tasks and
// counts for nothing.
#include <chrono>
#include <cstdio>
#include <utility>

#include "director_impl.h"
#include "engine/trace.h"
#include "node_internals.h"

namespace engine {
namespace {
// The statistics line's distance from the bottom left corner, in design points.
constexpr float kStatsMargin = 4.0f;

using Clock = std::chrono::steady_clock;

// The share of a frame a job runner without threads may spend on its jobs.
constexpr double kJobSliceSeconds = 0.004;

long long wholeMicroseconds(Clock::duration d) {
    return std::chrono::duration_cast<std::chrono::microseconds>(d).count();
}

// "frame: N step=S render=R": the frame's number and the wall time of its step and of its drawing.
void traceFrameTimes(Trace& trace, std::uint64_t frame, Clock::duration step, Clock::duration render) {
    char line[96];
    std::snprintf(line, sizeof line, "%llu step=%lld render=%lld", static_cast<unsigned long long>(frame),
                  wholeMicroseconds(step), wholeMicroseconds(render));
    trace.emit(TraceCategory::Frames, line);
}

// The running scene's nodes, parents before children, children in draw order.
void collectNodes(Node& node, std::vector<Node*>& out) {
    out.push_back(&node);
    for (Node* child : node.children()) collectNodes(*child, out);
}

// Draws `node` and its subtree in draw order: children below it (negative z), itself, children above.
// An invisible node hides its subtree. What cannot show is not sent (when `cull`): a zero scale
// shrinks the node and its subtree to nothing; a zero opacity, not inherited, hides the node's own
// quads only; quads outside the view or wholly transparent are dropped by the draw list itself.
void drawTree(const Node& node, const Affine& parentWorld, DrawList& list, bool cull) {
    if (!node.visible()) return;
    if (cull && (node.scaleX() == 0.0f || node.scaleY() == 0.0f)) return;
    const Affine world = parentWorld * node.nodeToParent();
    const std::vector<Node*>& children = node.children();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->zOrder() < 0; ++i) drawTree(*children[i], world, list, cull);
    if (!cull || node.opacity() > 0) node.draw(list, world);
    for (; i < children.size(); ++i) drawTree(*children[i], world, list, cull);
}

}  // namespace

void Director::stopAnimation() { animating_ = false; }
void Director::startAnimation() { animating_ = true; }

// During a cross-fade the old scene fades out under the new one fading in.
void Director::drawStats() {
    Impl& d = *impl_;
    if (!d.statsLine) {
        d.statsLine = Label::create("");
        if (!d.statsLine) return;
        d.statsLine->setAnchor({0, 0});
        d.statsLine->setPosition(kStatsMargin, kStatsMargin);
    }
    char text[64];
    std::snprintf(text, sizeof text, "%.1f ms  %zu draws", static_cast<double>(d.frameSeconds) * 1000.0, d.drawCalls);
    d.statsLine->setText(text);  // laid out again only when the text changes
    drawTree(*d.statsLine, Affine{}, d.drawList, d.culling);
}

void Director::drawFrame() {
    Impl& d = *impl_;
    d.drawList.clear();
    const Size view = winSize();
    if (d.culling)
        d.drawList.keepOnly(Rect{0, 0, view.width, view.height});
    else
        d.drawList.keepAll();
    if (d.outgoing) {
        const float p = d.fadeSeconds > 0 ? static_cast<float>(d.fadeElapsed / d.fadeSeconds) : 1.0f;
        drawTree(*d.outgoing, Affine{}, d.drawList, d.culling);
        d.drawList.fadeFrom(0, 1.0f - p);
        const std::size_t mark = d.drawList.vertices().size();
        if (d.running) drawTree(*d.running, Affine{}, d.drawList, d.culling);
        d.drawList.fadeFrom(mark, p);
    } else if (d.running) {
        drawTree(*d.running, Affine{}, d.drawList, d.culling);
    }
    const std::size_t sceneCalls = d.drawList.commands().size();
    if (stats_) drawStats();
    d.drawCalls = sceneCalls;
    if (d.platform.renderer) d.platform.renderer->render(d.drawList, view);
}

void Director::stepFrame(float dt) {
    Impl& d = *impl_;
    if (dt < 0) dt = 0;
    d.frameSeconds = dt;
    // Only when asked for: an observer that records every event would otherwise get a line a frame.
    const bool timed = d.trace.enabled(TraceCategory::Frames);
    const Clock::time_point start = timed ? Clock::now() : Clock::time_point{};

    // 1. posted tasks, in order; tasks posted meanwhile wait for the next frame. A job runner
    // without threads first gets its slice of the frame (its results are among the tasks).
    if (d.jobs) d.jobs->runOnFrame(kJobSliceSeconds);
    {
        std::lock_guard lock(d.taskMutex);
        d.tasks.swap(d.taskBatch);
    }
    for (auto& task : d.taskBatch) task();
    d.taskBatch.clear();
    if (!animating_) return;

    // 2. the pending scene change.
    d.changeScene();

    // 3. actions, then every-frame hooks, then timers, of the nodes running at the start of this step.
    // Nodes added during the step wait for the next frame; nodes removed during it are retired (and
    // stay allocated until step 5), so every pointer in the list stays valid.
    d.frameNodes.clear();
    if (d.running) collectNodes(*d.running, d.frameNodes);
    for (Node* n : d.frameNodes) n->internals().promote();
    for (Node* n : d.frameNodes) {
        Node::Internals& in = n->internals();
        if (!in.retired) in.stepActions(dt);
    }
    for (Node* n : d.frameNodes) {
        const Node::Internals& in = n->internals();
        if (!in.retired && in.updateScheduled) n->update(dt);
    }
    for (Node* n : d.frameNodes) {
        Node::Internals& in = n->internals();
        if (!in.retired) in.fireTimers(dt);
    }
    d.frameNodes.clear();
    d.advanceTransition(dt);

    // 4. the draw list, handed to the renderer.
    const Clock::time_point drawStart = timed ? Clock::now() : Clock::time_point{};
    drawFrame();
    const Clock::time_point drawEnd = timed ? Clock::now() : Clock::time_point{};

    // 5. free what was detached during the frame, then the pictures nothing uses any more.
    detail::freeDetachedNodes();
    if (d.releaseDue) {
        d.releaseDue = false;
        d.releaseUnusedPictures();
    }

    ++frames_;
    time_ += dt;
    if (timed) {
        const Clock::time_point end = Clock::now();
        traceFrameTimes(d.trace, frames_, (drawStart - start) + (end - drawEnd), drawEnd - drawStart);
    }
}

}  // namespace engine
