// Pictures prepared ahead of the scenes that will use them, and given back once nothing uses them:
// the lists a scene's builder names are decoded on the job runner while the current scene still runs
// (its designed wait before the change), and after each scene change the cache lets go of every
// decoded picture that no live node holds and no list still kept names.
#include <algorithm>
#include <unordered_set>

#include "director_impl.h"
#include "engine/jobs.h"
#include "engine/texture.h"

namespace engine {
namespace {

[[maybe_unused]] constexpr int kPictureWorkers = 2;
constexpr std::size_t kReleaseBytesPerFrame = 2u << 20;

}  // namespace

void Director::preparePictures(const std::vector<std::string>& files) {
    Impl& d = *impl_;
    // The same list asked for again (a popup opened many times) is kept once, from now on.
    auto same = std::find_if(d.prepared.begin(), d.prepared.end(),
                             [&files](const Impl::PreparedPictures& list) { return list.files == files; });
    if (same != d.prepared.end())
        same->sceneChange = d.sceneChanges;
    else
        d.prepared.push_back({files, d.sceneChanges});
    // Nothing is drawn: nothing to decode (the headless source only measures headers, on demand).
    if (!d.platform.renderer) return;
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // A WebAssembly build without threads (a page served without cross-origin isolation, node)
    // decodes ahead in slices of the frames instead.
    if (!d.jobs) d.jobs = makeFrameSliceRunner();
#else
    if (!d.jobs) d.jobs = makeWorkerRunner(kPictureWorkers, d.platform.workerThreadEnds);
#endif
    d.textures->prefetch(files, *d.jobs, [this](std::function<void()> task) { runOnFrameThread(std::move(task)); });
}

void Director::Impl::releaseUnusedPictures() {
    std::erase_if(prepared, [this](const PreparedPictures& list) { return sceneChanges > list.sceneChange + 1; });
    std::unordered_set<std::string> kept;
    for (const PreparedPictures& list : prepared) kept.insert(list.files.begin(), list.files.end());
    // Freeing a level's pictures (pixels and uploads) takes several milliseconds: spread over the
    // first frames of the new scene, a few megabytes a frame.
    bool more = false;
    textures->releaseUnused([&kept](const std::string& file) { return kept.count(file) != 0; }, kReleaseBytesPerFrame,
                            &more);
    if (more) releaseDue = true;
}

}  // namespace engine
