#pragma once
// Director::Impl: the services the director owns, its scenes and the buffers a frame reuses.
// Shared by director.cpp (services, view), director_frame.cpp (the frame) and director_scenes.cpp
// (scene changes and the cross-fade).
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/director.h"
#include "engine/jobs.h"
#include "engine/label.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/store.h"
#include "engine/texture.h"
#include "engine/trace.h"
#include "input_dispatch.h"

namespace engine {

struct Director::Impl {
    Platform platform;
    std::string assetRoot;

    // Services. The trace comes first: the others report to it.
    Trace trace;
    std::unique_ptr<AudioEngine> audio;
    std::unique_ptr<KeyValueStore> store;
    std::unique_ptr<TextureCache> textures;
    std::unique_ptr<jni::JniSupport> jni;
    Random random;
    std::unique_ptr<Calendar> calendar;

    // Scenes. `outgoing` is the old scene while a cross-fade draws it (stopped, not running).
    std::unique_ptr<Scene> running;
    std::unique_ptr<Scene> pending;
    float pendingFade = 0;
    std::unique_ptr<Scene> outgoing;
    float fadeSeconds = 0;
    double fadeElapsed = 0;

    // Posted tasks: `tasks` is filled by any thread under the mutex; the frame swaps it with
    // `taskBatch` (both keep their capacity) and runs the batch without holding the lock.
    std::mutex taskMutex;
    std::vector<std::function<void()>> tasks;
    std::vector<std::function<void()>> taskBatch;

    // Pictures prepared for scenes about to be built: each list is kept while sceneChanges is at
    // most one past the count at which it was prepared. `jobs` decodes them (started when first
    // needed, unless the platform brought its own).
    struct PreparedPictures {
        std::vector<std::string> files;
        std::uint64_t sceneChange = 0;
    };
    std::vector<PreparedPictures> prepared;
    std::uint64_t sceneChanges = 0;
    bool releaseDue = false;  // a scene went: give back what nothing uses (step 5)
    std::unique_ptr<JobRunner> jobs;

    // Frame buffers, kept between frames.
    std::vector<Node*> frameNodes;  // the running scene's nodes at the start of step 3
    DrawList drawList;
    bool culling = true;  // setCulling
    // The statistics display (setStatsDisplay): the last frame's length, the draw calls of the last
    // frame drawn, and the line showing them, made the first time it is shown.
    float frameSeconds = 0;
    std::size_t drawCalls = 0;
    std::unique_ptr<Label> statsLine;
    InputDispatch input;

    explicit Impl(Random r) : random(r) {}

    // Scene change (step 2) and cross-fade bookkeeping (director_scenes.cpp).
    void changeScene();
    void advanceTransition(float dt);
    void discard(std::unique_ptr<Scene> scene);
    void traceScene(const Scene& scene, float fade);
    // Gives back the pictures that no live node draws and no prepared list still names.
    void releaseUnusedPictures();
};

}  // namespace engine
