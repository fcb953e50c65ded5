/*
 * Plays the whole game in-process on an offscreen platform, so that benchmarks can drive it like a
 * player and read its costs. The constructor builds the director and launches the game; from then
 * on frame() steps it by a fixed 1/60 s, wait() repeats that, and tap() and back() feed input
 * between frames. Each frame appends its duration and its scene's name, so one index means the
 * same frame in both lists.
 */
#include "support/offscreen_game.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "app/game_config.h"
#include "app/game_state.h"
#include "app/native_entry.h"
#include "engine/backends/sdl.h"
#include "engine/calendar.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "runner/asset_pack.h"
#include "runner/emulated_host.h"
#include "runner/game_screens.h"
#include "runner/needed_files.h"

namespace bench {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr engine::Size kView{1024, 768};

double now() {
    using clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(clock::now().time_since_epoch()).count();
}

}  // namespace

OffscreenGame::OffscreenGame(bool paced) : paced_(paced) {
    engine::setLogSink([](const std::string&) {});
    engine::setAndroidLogSink([](const std::string&) {});
    veldmoor::resetGameState();
    engine::DirectorConfig config;
    config.platform = engine::sdl::makeOffscreenPlatform(kView);
    config.assetRoot = VELDMOOR_ASSET_DIR;
    // The pictures' sizes as the program reads them from the pack's manifest before it starts.
    const std::string packError = veldmoor::runner::checkAssetPack(
        VELDMOOR_ASSET_DIR, veldmoor::runner::filesTheGameNeeds(), &config.pictureSizes);
    if (!packError.empty()) std::fprintf(stderr, "asset pack: %s\n", packError.c_str());
    config.dataFolder = data_.path();
    config.storeFileName = veldmoor::kStoreFileName;
    config.calendar = engine::Calendar::fixed(100);
    config.host = std::make_unique<veldmoor::runner::EmulatedHost>();
    director_ = std::make_unique<engine::Director>(std::move(config));
    director_->setViewSize(kView);
    // Before the launch, as the router can build no screen without a registered factory.
    veldmoor::registerGameScreens();
    veldmoor::launchGame();
    // Room for 65536 frames, about 18 minutes at 60 a second, before either list has to
    // reallocate.
    frames_.reserve(1 << 16);
    scenes_.reserve(1 << 16);
}

OffscreenGame::~OffscreenGame() {
    // The director goes first, so that anything it logs while closing still meets the silent
    // sinks.
    director_.reset();
    engine::setLogSink(nullptr);
    engine::setAndroidLogSink(nullptr);
}

void OffscreenGame::frame() {
    if (paced_) {
        const double at = now();
        if (nextDeadline_ > at) std::this_thread::sleep_for(std::chrono::duration<double>(nextDeadline_ - at));
    }
    // Taken after the sleep, so pacing is not counted as frame time.
    const double start = now();
    director_->stepFrame(kFrame);
    const double end = now();
    frames_.push_back(end - start);
    const engine::Scene* scene = director_->runningScene();
    scenes_.emplace_back(scene && !scene->children().empty() ? scene->children().front()->typeName() : "Scene");
    // Sampled after the clock has stopped; indices match the other lists only if recording began
    // before the first frame.
    if (recordMemory_) megabytes_.push_back(currentRssMegabytes());
    // A late frame does not make the next ones hurry to catch up, as on a display.
    nextDeadline_ = std::max(nextDeadline_ + kFrame, end);
}

void OffscreenGame::wait(double seconds) {
    // Game time: 1.6 s is 96 frames, however fast they run when unpaced.
    const long count = std::lround(seconds * 60.0);
    for (long i = 0; i < count; ++i) frame();
}

void OffscreenGame::tap(engine::Vec2 design) {
    const engine::ViewPoint at = director_->convertToView(design);
    director_->handleTouch(engine::TouchPhase::Began, 0, at);
    director_->handleTouch(engine::TouchPhase::Ended, 0, at);
}

void OffscreenGame::back() {
    director_->handleKey(engine::kKeyBack, true);
    director_->handleKey(engine::kKeyBack, false);
}

double peakRssMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// Resident pages are statm's second field: 25600 pages of 4096 bytes give 100 MB. Returns 0 if it
// cannot be read.
double currentRssMegabytes() {
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Takes a copy because nth_element reorders it; an even count gives the upper middle, so {1, 2, 3,
// 4} gives 3.
double median(std::vector<double> values) {
    if (values.empty()) return 0;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

double largest(const std::vector<double>& values) {
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

}  // namespace bench
