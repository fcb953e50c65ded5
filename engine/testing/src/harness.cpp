// The in-process test harness: a director on the headless backend, driven frame by frame, with its
// log, diagnostics, trace, audio and host calls recorded.
#include "engine/testing/harness.h"

#include <stdlib.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "engine/application.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/store.h"
#include "engine/trace.h"

namespace engine::testing {
namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;

}  // namespace

Harness::Harness(HarnessOptions options)
    : log_(options.recordLimit),
      androidLog_(options.recordLimit),
      diagnostics_(options.recordLimit),
      trace_(options.recordLimit) {
    // Capture first: the director's own start-up (the store's load) may already write diagnostics.
    setLogSink([this](const std::string& line) { log_.push(line); });
    setAndroidLogSink([this](const std::string& line) { androidLog_.push(line); });
    setDiagnosticSink([this](const std::string& line) { diagnostics_.push(line); });

    dataFolder_ = options.dataFolder;
    // A folder named by the options is used as it is and never removed here, because `ownedData_`
    // stays null.
    if (dataFolder_.empty()) {
        ownedData_ = std::make_unique<TempFolder>();
        dataFolder_ = ownedData_->path();
        if (dataFolder_.empty()) {
            // Without a folder of its own the store would write wherever the test runs: stop here.
            std::fprintf(stderr, "veldmoor: cannot make a temporary data folder for the test harness\n");
            std::abort();
        }
    }

    headless::Options platformOptions;
    platformOptions.viewSize = options.viewSize;
    platformOptions.fixtureSizes = options.fixtures;
    platformOptions.fixturesOnly = !options.assetPack;

    auto calendar = std::make_unique<SettableCalendar>(options.today);
    // The plain pointer is kept before ownership moves into the config, so that tests can still
    // change the date through calendar().
    calendar_ = calendar.get();

    DirectorConfig config;
    // `audio_` is passed by address for the platform to fill in; the harness does not own what it
    // points to.
    config.platform = headless::makePlatform(platformOptions, &audio_);
    config.assetRoot = VELDMOOR_ASSET_DIR;
    config.dataFolder = dataFolder_;
    config.storeFileName = options.storeFileName;
    config.seed = options.seed;
    config.calendar = std::move(calendar);
    // Made after the sinks are set, so anything the host logs while being built is recorded too.
    if (options.host) config.host = options.host();
    config.storeFiles = std::move(options.storeFiles);
    director_ = std::make_unique<Director>(std::move(config));
    director_->setViewSize(options.viewSize);
    // The trace belongs to the director, so it can be observed only from here on: events emitted
    // during the director's construction or the first setViewSize() are not in traceLines(). Lines
    // get the same prefix as on the console, "frame: " for the Frames category.
    director_->trace().setObserver([this](TraceCategory c, const std::string& line) {
        trace_.push(std::string(Trace::linePrefix(c)) + ": " + line);
    });
}

// The order matters. The director goes first, while its data folder and the sinks still exist for
// anything it writes on the way down; then the temporary folder is removed. The sinks are cleared
// last, and must be, since they capture `this`.
Harness::~Harness() {
    director_.reset();
    ownedData_.reset();
    setLogSink(nullptr);
    setAndroidLogSink(nullptr);
    setDiagnosticSink(nullptr);
}

void Harness::frames(int n) {
    for (int i = 0; i < n; ++i) director_->stepFrame(kFrameSeconds);
}

// Rounds to the nearest frame: 0.5 s is 30 frames, 0.01 s (0.6 of a frame) is 1, and 0.008 s
// (0.48) steps none at all.
void Harness::seconds(double s) { frames(static_cast<int>(std::lround(s * 60.0))); }

void Harness::touch(TouchPhase phase, float x, float y) {
    // Always id 0, which keeps this pointer apart from the touch-screen fingers, numbered from 1.
    director_->handleTouch(phase, 0, director_->convertToView({x, y}));
}

// No frame is stepped between the two events; use down(), frames() and up() for a press that
// lasts.
void Harness::tap(float x, float y) {
    touch(TouchPhase::Began, x, y);
    touch(TouchPhase::Ended, x, y);
}
void Harness::down(float x, float y) { touch(TouchPhase::Began, x, y); }
void Harness::move(float x, float y) { touch(TouchPhase::Moved, x, y); }
void Harness::up(float x, float y) { touch(TouchPhase::Ended, x, y); }
void Harness::cancel(float x, float y) { touch(TouchPhase::Cancelled, x, y); }

void Harness::finger(TouchPhase phase, int id, float x, float y) {
    director_->handleTouch(phase, id, director_->convertToView({x, y}), true);
}
void Harness::wheel(float x, float y, float steps) { director_->handleWheel(director_->convertToView({x, y}), steps); }
void Harness::pan(float fromX, float fromY, float toX, float toY) {
    director_->handlePan(director_->convertToView({fromX, fromY}), director_->convertToView({toX, toY}));
}

void Harness::key(int code) {
    director_->handleKey(code, true);
    director_->handleKey(code, false);
}

void Harness::background() {
    // Does nothing when the test has created no Application.
    if (Application* app = Application::instance()) app->applicationDidEnterBackground();
}

void Harness::foreground() {
    if (Application* app = Application::instance()) app->applicationWillEnterForeground();
}

// Returns only after `fn` has ended, so it may capture the caller's locals by reference. It must
// not wait for a frame, as none is stepped meanwhile, and an exception leaving it ends the
// process.
void Harness::fromOtherThread(const std::function<void()>& fn) {
    std::thread worker(fn);
    worker.join();
}

Scene* Harness::scene() const { return director_->runningScene(); }

Node* Harness::screen() const {
    Scene* running = scene();
    // A scene without children has no screen, and front() on an empty list would be undefined.
    if (running == nullptr || running->children().empty()) return nullptr;
    return running->children().front();
}

std::vector<std::string> Harness::audioCalls() const { return audio_ ? audio_->lines() : std::vector<std::string>{}; }

std::optional<int> Harness::storeInt(const std::string& key) const {
    const KeyValueStore& store = director_->store();
    // The key is looked up first because getInt() with a fallback of 0 could not tell a missing
    // key from a stored 0.
    if (store.values().count(key) == 0) return std::nullopt;
    return store.getInt(key, 0);
}

std::optional<float> Harness::storeFloat(const std::string& key) const {
    const KeyValueStore& store = director_->store();
    if (store.values().count(key) == 0) return std::nullopt;
    return store.getFloat(key, 0.0f);
}

// Clears the recordings only; the store, the scene and the clock go on as they were.
void Harness::clearRecordings() {
    log_.clear();
    androidLog_.clear();
    diagnostics_.clear();
    trace_.clear();
    if (audio_) audio_->clear();
}

}  // namespace engine::testing
