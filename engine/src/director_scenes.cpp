// Scene changes: replaceScene queues the new scene; at step 2 of the next frame the old scene stops
// (its nodes' actions, timers and listeners go) and the new one runs. Without a cross-fade the old
// scene is freed at the end of that frame; with one it is drawn, fading out, for the fade's length
// while the new scene runs and fades in, and input is ignored meanwhile.
#include <cstdio>
#include <string>

#include "director_impl.h"
#include "engine/trace.h"
#include "node_internals.h"

namespace engine {

void Director::runWithScene(std::unique_ptr<Scene> scene) {
    if (!scene) return;
    if (impl_->running || impl_->pending) {
        replaceScene(std::move(scene));
        return;
    }
    // The first scene runs at once (start-up builds it before any frame); its pictures go to the
    // renderer now rather than all in the first frame.
    impl_->running = std::move(scene);
    impl_->traceScene(*impl_->running, 0);
    if (impl_->platform.renderer) impl_->platform.renderer->uploadAll(*impl_->textures);
}

void Director::replaceScene(std::unique_ptr<Scene> scene) { replaceScene(std::move(scene), 0); }

void Director::replaceScene(std::unique_ptr<Scene> scene, float crossFadeSeconds) {
    if (!scene) return;
    // The last request of a frame wins; an earlier one never ran and is released.
    if (impl_->pending) impl_->discard(std::move(impl_->pending));
    impl_->pending = std::move(scene);
    impl_->pendingFade = crossFadeSeconds > 0 ? crossFadeSeconds : 0;
}

Scene* Director::runningScene() const { return impl_->running.get(); }

bool Director::inTransition() const { return impl_->outgoing != nullptr; }

void Director::Impl::discard(std::unique_ptr<Scene> scene) {
    if (!scene) return;
    Node::Internals::retireTree(*scene);
    detail::detachedNodes().push_back(std::move(scene));
}

void Director::Impl::changeScene() {
    if (!pending) return;
    // A cross-fade still going ends now.
    if (outgoing) discard(std::move(outgoing));
    std::unique_ptr<Scene> old = std::move(running);
    running = std::move(pending);
    ++sceneChanges;
    releaseDue = true;
    const float fade = pendingFade;
    pendingFade = 0;
    if (old) {
        Node::Internals::retireTree(*old);
        if (fade > 0) {
            outgoing = std::move(old);
            fadeSeconds = fade;
            fadeElapsed = 0;
        } else {
            discard(std::move(old));
        }
    }
    traceScene(*running, fade);
}

void Director::Impl::advanceTransition(float dt) {
    if (!outgoing) return;
    fadeElapsed += dt;
    if (fadeElapsed >= fadeSeconds - 1e-6) {
        discard(std::move(outgoing));
        releaseDue = true;
    }
}

void Director::Impl::traceScene(const Scene& scene, float fade) {
    if (!trace.wanted(TraceCategory::Scene)) return;
    const std::vector<Node*>& children = scene.children();
    std::string line(children.empty() ? scene.typeName() : children.front()->typeName());
    if (fade > 0) {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%g", static_cast<double>(fade));
        line += " (cross-fade ";
        line += seconds;
        line += ")";
    }
    trace.emit(TraceCategory::Scene, line);
}

}  // namespace engine
