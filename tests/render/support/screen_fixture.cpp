/*
 * Runs the game on an offscreen platform and judges, pixel by pixel, whether a sprite's picture
 * reaches the frame. SetUp builds the director and launches the game, the driving methods step
 * frames or send taps, and shot turns the current frame into an Image. The checks carry points
 * between picture pixels, the design space and frame pixels, turning y over on the way because
 * pictures and frames count rows from the top and the design space from the bottom. They read the
 * live scene tree beside the Image, so check a frame before the scene is stepped or changed again.
 */
#include "support/screen_fixture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "app/game_config.h"
#include "app/game_reset.h"
#include "app/game_state.h"
#include "app/native_entry.h"
#include "engine/application.h"
#include "engine/backends/sdl.h"
#include "engine/calendar.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "playarea/playarea_factory.h"
#include "runner/emulated_host.h"
#include "runner/game_screens.h"

namespace render_test {
namespace {

constexpr engine::Size kView{1024, 768};
constexpr engine::Size kDesign{1024, 768};
constexpr int kTolerance = 24;

// Plain nodes count as containers that hide nothing. A node that draws but is neither a sprite nor
// a label is passed over as cover too.
bool drawsPicture(const engine::Node& n) {
    return dynamic_cast<const engine::Sprite*>(&n) != nullptr || dynamic_cast<const engine::Label*>(&n) != nullptr;
}

// Nodes in the order they are drawn: children below the parent (negative z), the node, the rest.
void inDrawOrder(const engine::Node& node, std::vector<const engine::Node*>& out) {
    if (!node.visible()) return;
    const auto& kids = node.children();
    auto it = kids.begin();
    // Relies on the children being sorted by z: children at -1, 0 and 2 come out as -1, the
    // parent, 0, 2.
    for (; it != kids.end() && (*it)->zOrder() < 0; ++it) inDrawOrder(**it, out);
    out.push_back(&node);
    for (; it != kids.end(); ++it) inDrawOrder(**it, out);
}

engine::Rect worldBox(const engine::Node& n) {
    const engine::Size s = n.contentSize();
    return engine::transformRect(engine::Rect{0, 0, s.width, s.height}, n.nodeToWorld());
}

// In a 1024 x 768 frame the design point (512, 700) reads column 512, row 68. A design y of
// exactly 0 would give row 768, one past the last.
Rgba frameAt(const Image& frame, engine::Vec2 design) {
    const auto x = static_cast<int>(design.x * frame.width / kDesign.width);
    const auto y = static_cast<int>((kDesign.height - design.y) * frame.height / kDesign.height);
    return frame.at(x, y);
}

// The picture pixel is opaque and its neighbours within `r` look the same (no edge to blur).
bool flat(const Image& p, int x, int y, int r) {
    const Rgba c = p.at(x, y);
    if (c.a != 255) return false;
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
            const Rgba n = p.at(x + dx, y + dy);
            // Neighbours are compared with the centre pixel, not with each other, so two of them
            // may differ by more than 6.
            if (n.a != 255 || !near(n, c, 6)) return false;
        }
    return true;
}

// A sprite's picture has nothing (alpha 0) within two pixels of the design point: a frame or
// vignette with a clear middle does not hide what lies below it there.
bool transparentAround(const engine::Sprite& sprite, engine::Vec2 design) {
    const Image& p = ScreenFixture::picture(sprite.file());
    if (p.empty()) return true;
    // The inverse transform gives the point in the sprite's own units, taken as picture pixels
    // with y upwards. A flipped picture 100 wide reads column 70 for a local x of 30.
    const engine::Vec2 local = sprite.nodeToWorld().inverse().apply(design);
    const auto px = static_cast<int>(sprite.flipX() ? p.width - local.x : local.x);
    const auto py = static_cast<int>(p.height - local.y);
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            if (p.at(px + dx, py + dy).a != 0) return false;
    return true;
}

}  // namespace

void ScreenFixture::SetUp() {
    // The sink holds this fixture's address, so TearDown has to clear it before the fixture goes.
    engine::setDiagnosticSink([this](const std::string& line) { diagnostics_.push_back(line); });
    engine::setLogSink([](const std::string&) {});
    engine::setAndroidLogSink([](const std::string&) {});
    veldmoor::resetGameState();
    folder_ = std::make_unique<TempFolder>();
    std::filesystem::create_directories(folder_->file("data"));
    engine::DirectorConfig config;
    config.platform = engine::sdl::makeOffscreenPlatform(kView);
    config.assetRoot = VELDMOOR_ASSET_DIR;
    config.dataFolder = folder_->file("data");
    config.storeFileName = veldmoor::kStoreFileName;
    config.calendar = engine::Calendar::fixed(100);
    config.host = std::make_unique<veldmoor::runner::EmulatedHost>();
    director = std::make_unique<engine::Director>(std::move(config));
    director->setViewSize(kView);
    veldmoor::registerGameScreens();
    // A failure here ends SetUp and gtest skips the test body, but TearDown still runs.
    ASSERT_TRUE(veldmoor::launchGame());
    frames(2);
}

void ScreenFixture::TearDown() {
    // Reset by hand because folder_ is declared after director and would otherwise be destroyed
    // first, taking the data folder from under a live director.
    director.reset();
    delete engine::Application::instance();  // each test starts the game as a new process would
    engine::setDiagnosticSink(nullptr);
    engine::setLogSink(nullptr);
    engine::setAndroidLogSink(nullptr);
}

void ScreenFixture::frames(int n) {
    // Game time is counted in steps of 1/60 s whatever the real clock does: seconds(2.5) is 150
    // steps.
    for (int i = 0; i < n; ++i) director->stepFrame(1.0f / 60.0f);
}

void ScreenFixture::tap(engine::Vec2 design) {
    const engine::ViewPoint view = director->convertToView(design);
    director->handleTouch(engine::TouchPhase::Began, 0, view);
    director->handleTouch(engine::TouchPhase::Ended, 0, view);
}

void ScreenFixture::openLevel(int bunch, int level) {
    // createPlayareaScene is handed the bunch but not the level, so both globals are set before it
    // is called.
    veldmoor::whichBunch = bunch;
    veldmoor::whichLevel = level;
    auto scene = veldmoor::createPlayareaScene(bunch);
    ASSERT_TRUE(scene);
    director->replaceScene(std::move(scene));
    seconds(2.5);  // the play area takes taps 2.0 s after it opens
}

Image ScreenFixture::shot(const std::string& name) {
    const std::string file = folder_->file(name + ".png");
    std::string why;
    // A failed screenshot is recorded without stopping the test, and readPicture then has to cope
    // with the file that was not written.
    EXPECT_TRUE(director->screenshot(file, &why)) << why;
    if (const char* keep = std::getenv("VELDMOOR_RENDER_SHOTS")) {
        std::error_code ec;
        std::filesystem::copy_file(file, std::string(keep) + "/" + name + ".png",
                                   std::filesystem::copy_options::overwrite_existing, ec);
    }
    return readPicture(file);
}

engine::Node* ScreenFixture::screen() const {
    engine::Scene* scene = director->runningScene();
    return scene && !scene->children().empty() ? scene->children().front() : nullptr;
}

const Image& ScreenFixture::picture(const std::string& file) {
    // Shared by the tests of one process. Map entries do not move, so returned references stay
    // good, and a picture that failed to decode is kept as an empty image, not tried again.
    static std::map<std::string, Image> decoded;
    auto it = decoded.find(file);
    if (it == decoded.end())
        it = decoded.emplace(file, readPicture(std::string(VELDMOOR_ASSET_DIR) + "/" + file)).first;
    return it->second;
}

bool ScreenFixture::coveredAbove(const engine::Node& node, engine::Vec2 design) const {
    std::vector<const engine::Node*> order;
    if (engine::Scene* scene = director->runningScene()) inDrawOrder(*scene, order);
    auto it = std::find(order.begin(), order.end(), &node);
    if (it == order.end()) return true;  // not drawn at all
    for (++it; it != order.end(); ++it) {
        const engine::Node& above = **it;
        if (!drawsPicture(above) || above.opacity() == 0) continue;
        engine::Rect box = worldBox(above);
        box = {box.minX - 2, box.minY - 2, box.maxX + 2, box.maxY + 2};
        if (!box.contains(design)) continue;
        const auto* sprite = dynamic_cast<const engine::Sprite*>(&above);
        // A label hides its whole grown box, while a sprite hides the point only where its picture
        // has some alpha near it. Half-transparent cover counts as cover, since it changes the
        // colour below.
        if (!sprite || !transparentAround(*sprite, design)) return true;
    }
    return false;
}

bool ScreenFixture::showsAt(const engine::Sprite& sprite, const Image& frame, engine::Vec2 design) const {
    const Image& p = picture(sprite.file());
    const engine::Vec2 local = sprite.nodeToWorld().inverse().apply(design);
    const auto px = static_cast<int>(sprite.flipX() ? p.width - local.x : local.x);
    const auto py = static_cast<int>(p.height - local.y);
    // A pixel that is not opaque blends with what lies below, so it has no colour of its own to
    // compare.
    if (p.at(px, py).a != 255) return false;
    return near(frameAt(frame, design), p.at(px, py), kTolerance);
}

Showing ScreenFixture::showing(const engine::Sprite& sprite, const Image& frame, int grid) const {
    Showing result;
    const Image& p = picture(sprite.file());
    if (p.empty() || sprite.opacity() < 250) return result;  // nearly opaque looks the same
    const engine::Affine world = sprite.nodeToWorld();
    // The lengths of the two transformed axes are the scales along x and y, even for a turned
    // sprite. The smaller one decides how far neighbouring picture pixels blur together.
    const float scale = std::min(std::hypot(world.a, world.b), std::hypot(world.c, world.d));
    if (scale < 0.05f) return result;  // squeezed flat (a button before its intro): nothing to see
    // About how many picture pixels fall into one design unit: a scale of 0.4 gives 3, a scale of
    // 2 gives 1, and 0.1 would give 10 but is held at 4.
    const int r = std::clamp(static_cast<int>(std::ceil(1.0f / std::max(scale, 0.01f))), 1, 4);
    for (int gy = 1; gy < grid; ++gy)
        for (int gx = 1; gx < grid; ++gx) {
            const int px = gx * p.width / grid, py = gy * p.height / grid;
            if (!flat(p, px, py, r)) continue;
            const float cx = sprite.flipX() ? p.width - (px + 0.5f) : px + 0.5f;
            const engine::Vec2 design = world.apply({cx, p.height - (py + 0.5f)});
            if (design.x < 2 || design.y < 2 || design.x > kDesign.width - 2 || design.y > kDesign.height - 2) continue;
            if (coveredAbove(sprite, design)) continue;
            // Counted only after the flat, edge and cover tests, so a fully hidden sprite ends
            // with nothing sampled and a fraction of 0.
            ++result.sampled;
            const Rgba got = frameAt(frame, design);
            if (near(got, p.at(px, py), kTolerance)) {
                ++result.matching;
            } else if (result.firstMismatch.empty()) {
                result.firstMismatch = "at (" + std::to_string(int(design.x)) + ", " + std::to_string(int(design.y)) +
                                       ") the picture has " + describe(p.at(px, py)) + ", the frame " + describe(got);
            }
        }
    return result;
}

}  // namespace render_test
