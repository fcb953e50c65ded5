// The director: registration as the one live director, the services it owns, and the view.
#include "engine/director.h"

#include <atomic>
#include <functional>
#include <vector>

#include "director_impl.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/texture.h"
#include "node_internals.h"

namespace engine {
namespace {

// The live director. Read freely on the frame thread; posting from other threads holds the mutex,
// so a task never reaches a director that is being destroyed.
std::atomic<Director*> gCurrent{nullptr};
std::mutex gCurrentMutex;

// Work posted while no director exists (a host calling back before the engine has started), held
// under gCurrentMutex for the next director's first frame. Bounded, so a host that calls back
// without end while nothing runs cannot use up the memory.
constexpr std::size_t kMostWaitingTasks = 4096;
// Pixels decoded ahead and not on the renderer yet: a full-screen picture of the design area (3 MB)
// and a screen's small pictures beside it. A screen's pictures then go up one big picture at a time,
// instead of all sitting decoded beside their uploads during the wait before a change, and the small
// ones need not wait for a big one's upload.
constexpr std::size_t kDecodeAheadBytes = 4u << 20;
std::vector<std::function<void()>> gWaitingTasks;
bool gWaitingOverflowSaid = false;

// Stand-ins for platform pieces a backend left out.
class SilentAudio : public AudioOutput {
public:
    void preloadMusic(const std::string&) override {}
    void playMusic(const std::string&, bool) override {}
    void pauseMusic() override {}
    void resumeMusic() override {}
    void playEffect(const std::string&, bool, float, float, float) override {}
};

class NoPictures : public PictureSource {
public:
    std::optional<Picture> load(const std::string&, std::string* why) override {
        if (why) *why = "no picture source";
        return std::nullopt;
    }
    std::optional<Picture> decode(const std::vector<std::uint8_t>&, std::string* why) override {
        if (why) *why = "no picture source";
        return std::nullopt;
    }
};

class NoText : public TextRasterizer {
public:
    Picture render(const std::string&, const std::string&, float) override { return {}; }
};

}  // namespace

Director::Director(DirectorConfig config) : impl_(std::make_unique<Impl>(Random(config.seed))) {
    Impl& d = *impl_;
    d.platform = std::move(config.platform);
    if (!d.platform.audio) d.platform.audio = std::make_unique<SilentAudio>();
    if (!d.platform.pictures) d.platform.pictures = std::make_unique<NoPictures>();
    if (!d.platform.text) d.platform.text = std::make_unique<NoText>();
    d.assetRoot = std::move(config.assetRoot);
    viewSize_ = d.platform.viewSize;

    d.audio = std::make_unique<AudioEngine>(*d.platform.audio, d.trace, d.assetRoot);
    d.store = std::make_unique<KeyValueStore>(std::move(config.dataFolder), std::move(config.storeFileName), d.trace,
                                              std::move(config.storeFiles));
    d.textures = std::make_unique<TextureCache>(*d.platform.pictures);
    d.textures->setExpectedSizes(std::move(config.pictureSizes));
    d.textures->setReleaseHook([&d](const Texture& texture) {
        if (d.platform.renderer) d.platform.renderer->forget(texture);
    });
    if (d.platform.renderer && d.platform.renderer->givesPixelsBack())
        d.textures->setDecodeAheadBudget(kDecodeAheadBytes);
    d.jobs = std::move(d.platform.jobs);
    d.jni = std::make_unique<jni::JniSupport>(std::move(config.host), d.trace);
    d.calendar = config.calendar ? std::move(config.calendar) : Calendar::system();

    // A scene that has asked to be replaced takes no further touch or key, not even the rest of the
    // event that made it ask.
    d.input.setHalted([&d] { return d.pending != nullptr; });

    d.tasks.reserve(64);
    d.taskBatch.reserve(64);
    d.frameNodes.reserve(256);

    std::lock_guard lock(gCurrentMutex);
    for (auto& task : gWaitingTasks) d.tasks.push_back(std::move(task));
    gWaitingTasks.clear();
    gWaitingOverflowSaid = false;
    gCurrent.store(this);
}

Director::~Director() {
    // Scenes go first, while the director is still current (node destructors may ask for it).
    Impl& d = *impl_;
    // Workers first: a picture still being decoded finishes before what it reads from goes.
    d.textures->stopDecodingAhead();
    d.jobs.reset();
    d.pending.reset();
    d.outgoing.reset();
    d.running.reset();
    detail::freeDetachedNodes();
    {
        std::lock_guard lock(gCurrentMutex);
        if (gCurrent.load() == this) gCurrent.store(nullptr);
    }
    // Tasks still queued are dropped with the queue.
}

Director& Director::current() {
    Director* d = gCurrent.load();
    if (d == nullptr) {
        diagnostic("no director exists");
        std::abort();
    }
    return *d;
}

Director* Director::currentOrNull() { return gCurrent.load(); }

// ---- view ----

void Director::setDesignResolution(Size design, FitPolicy policy) {
    designSize_ = design;
    fitPolicy_ = policy;
}

Size Director::winSize() const {
    if (designSize_.width > 0 && designSize_.height > 0) return designSize_;
    return viewSize_;
}

// In double precision: a design point taken to view pixels and back comes out as the same float.
ViewPoint Director::designPointsPerPixel() const {
    const Size design = winSize();
    return ViewPoint{viewSize_.width > 0 ? double(design.width) / viewSize_.width : 1.0,
                     viewSize_.height > 0 ? double(design.height) / viewSize_.height : 1.0};
}

Vec2 Director::convertToDesign(ViewPoint view) const {
    const ViewPoint s = designPointsPerPixel();
    return Vec2{static_cast<float>(view.x * s.x), static_cast<float>((viewSize_.height - view.y) * s.y)};
}

// The same factors undone in the opposite order, which round-trips more closely than multiplying by
// their reciprocals.
ViewPoint Director::convertToView(Vec2 design) const {
    const ViewPoint s = designPointsPerPixel();
    return ViewPoint{design.x / s.x, viewSize_.height - design.y / s.y};
}

// ---- services ----

AudioEngine& Director::audio() { return *impl_->audio; }
KeyValueStore& Director::store() { return *impl_->store; }
const KeyValueStore& Director::store() const { return *impl_->store; }
TextureCache& Director::textures() { return *impl_->textures; }
jni::JniSupport& Director::jni() { return *impl_->jni; }
jni::Host& Director::host() { return impl_->jni->host(); }
const Calendar& Director::calendar() const { return *impl_->calendar; }
void Director::setCalendar(std::unique_ptr<Calendar> c) {
    if (c) impl_->calendar = std::move(c);
}
Random& Director::random() { return impl_->random; }
Trace& Director::trace() { return impl_->trace; }
Platform& Director::platform() { return impl_->platform; }

std::string Director::assetPath(const std::string& file) const {
    if (impl_->assetRoot.empty()) return file;
    return impl_->assetRoot + "/" + file;
}

const DrawList& Director::drawList() const { return impl_->drawList; }
void Director::setCulling(bool on) { impl_->culling = on; }

bool Director::screenshot(const std::string& path, std::string* why) {
    if (!impl_->platform.renderer) {
        if (why) *why = "no renderer: nothing is drawn";
        return false;
    }
    // Drawn afresh from the scene as it stands, so a screenshot also works before the first frame.
    drawFrame();
    return impl_->platform.renderer->screenshot(path, why);
}

// ---- posting ----

void Director::runOnFrameThread(std::function<void()> task) {
    if (!task) return;
    std::lock_guard lock(impl_->taskMutex);
    impl_->tasks.push_back(std::move(task));
}

void runOnFrameThread(std::function<void()> task) {
    if (!task) return;
    std::lock_guard lock(gCurrentMutex);
    if (Director* d = gCurrent.load()) {
        d->runOnFrameThread(std::move(task));
    } else if (gWaitingTasks.size() < kMostWaitingTasks) {
        gWaitingTasks.push_back(std::move(task));  // the next director runs it at its first frame
    } else if (!gWaitingOverflowSaid) {
        gWaitingOverflowSaid = true;
        diagnostic("%zu tasks already wait for the engine to start; later ones are dropped", kMostWaitingTasks);
    }
}

// ---- input ----

// Input is ignored during a cross-fade. From the moment the running scene has asked to be replaced
// until the change is made at the next frame, the leaving screen takes no new touch and no key; the
// rest of a touch it already holds (its end, which only writes the touch's log line) still arrives.
void Director::handleTouch(TouchPhase phase, int id, ViewPoint view, bool finger) {
    if (inTransition() || (phase == TouchPhase::Began && impl_->pending)) {
        // Ignored; an end still forgets the touch's claims so that nothing waits for it.
        if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) impl_->input.dropClaims(id);
        return;
    }
    impl_->input.touch(impl_->running.get(), phase, Touch{id, view, finger});
}

void Director::handleKey(int code, bool pressed) {
    if (inTransition() || impl_->pending) return;
    impl_->input.key(impl_->running.get(), code, pressed);
}

void Director::handleWheel(ViewPoint at, float steps) {
    if (inTransition() || impl_->pending) return;
    impl_->input.wheel(impl_->running.get(), at, steps);
}

void Director::handlePan(ViewPoint from, ViewPoint to) {
    if (inTransition() || impl_->pending) return;
    impl_->input.pan(impl_->running.get(), from, to);
}

}  // namespace engine
