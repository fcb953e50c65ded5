// Pictures prepared ahead of a scene and given back once nothing uses them: decoded off the frame
// thread and handed over through the frame queue; a sprite that needs a picture still on its way
// waits for that picture alone (or decodes it itself); nothing is decoded ahead when nothing draws;
// and a picture is never missing, wrong or given back while a scene draws it, through scene changes,
// cross-fades, two changes asked for in one frame, and a revisit after a picture was given back.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/director.h"
#include "engine/jobs.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/testing/temp_folder.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

// Each known file decodes to a small picture whose size and pixels tell it apart; "gated" files
// wait inside the decoder until the gate opens. Counts every decode and notes whether any ran on a
// thread other than the one that made the source.
class GatedPictures : public PictureSource {
public:
    GatedPictures() : frameThread_(std::this_thread::get_id()) {}
    std::optional<Picture> load(const std::string& path, std::string* why) override {
        const std::string file = path.substr(path.find_last_of('/') + 1);
        std::unique_lock lock(mutex_);
        ++loads_[file];
        if (std::this_thread::get_id() != frameThread_) offFrame_.insert(file);
        if (gated_.count(file)) {
            inGate_.insert(file);
            changed_.notify_all();
            changed_.wait(lock, [&] { return gated_.count(file) == 0; });
            inGate_.erase(file);
        }
        if (file.rfind("missing", 0) == 0 && arrived_.count(file) == 0) {
            if (why) *why = "no such file";
            return std::nullopt;
        }
        return pictureOf(file);
    }
    // A missing file that is there from now on (a download has brought it).
    void arrive(const std::string& file) {
        std::unique_lock lock(mutex_);
        arrived_.insert(file);
    }
    std::optional<Picture> decode(const std::vector<std::uint8_t>&, std::string* why) override {
        if (why) *why = "not supported";
        return std::nullopt;
    }

    // What `file` decodes to: its width is the length of its name, its pixels its first letter; a
    // "big" one is 1024 x 512 (2 MB of pixels).
    static Picture pictureOf(const std::string& file) {
        Picture p;
        const bool big = file.rfind("big", 0) == 0;
        p.width = big ? 1024 : static_cast<int>(file.size());
        p.height = big ? 512 : 2;
        p.rgba.assign(static_cast<std::size_t>(p.width * p.height * 4), static_cast<std::uint8_t>(file[0]));
        return p;
    }

    void gate(const std::string& file) {
        std::lock_guard lock(mutex_);
        gated_.insert(file);
    }
    void open(const std::string& file) {
        std::lock_guard lock(mutex_);
        gated_.erase(file);
        changed_.notify_all();
    }
    // Waits (up to a few seconds) until a worker sits in the gate of `file`.
    bool waitInGate(const std::string& file) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, 5s, [&] { return inGate_.count(file) != 0; });
    }
    int loads(const std::string& file) {
        std::lock_guard lock(mutex_);
        return loads_[file];
    }
    bool decodedOffFrame(const std::string& file) {
        std::lock_guard lock(mutex_);
        return offFrame_.count(file) != 0;
    }

private:
    std::thread::id frameThread_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::map<std::string, int> loads_;
    std::set<std::string> gated_, inGate_, offFrame_;
    std::set<std::string> arrived_;
};

// Checks every quad it is given: its texture holds the pixels of the picture it is named after and
// was never given back. Notes which pictures were given back.
class CheckingRenderer : public Renderer {
public:
    void render(const DrawList& list, Size) override {
        for (const DrawCommand& command : list.commands()) {
            const Texture* t = command.texture;
            if (!t || !t->valid) {
                faults.push_back("a quad without a picture");
                continue;
            }
            if (forgottenNow.count(t)) faults.push_back("drew the given-back " + t->name);
            const Picture expected = GatedPictures::pictureOf(t->name);
            if (t->width != expected.width || t->rgba != expected.rgba) faults.push_back("wrong pixels for " + t->name);
            drawn.insert(t->name);
        }
    }
    bool screenshot(const std::string&, std::string*) override { return true; }
    void forget(const Texture& texture) override {
        forgotten.push_back(texture.name);
        forgottenNow.insert(&texture);
    }
    // A texture of the same address may be made anew later.
    void newFrame() { forgottenNow.clear(); }

    std::vector<std::string> faults;
    std::vector<std::string> forgotten;
    std::set<std::string> drawn;
    std::set<const Texture*> forgottenNow;
};

struct Options {
    bool drawn = true;
    bool frameSlices = false;  // jobs on the frame thread instead of workers
};

class PictureWorld {
public:
    explicit PictureWorld(Options options = {}) {
        setDiagnosticSink([this](const std::string& line) {
            if (line.find("picture") != std::string::npos) diagnostics.push_back(line);
        });
        auto pictures = std::make_unique<GatedPictures>();
        source = pictures.get();
        DirectorConfig config;
        config.platform.pictures = std::move(pictures);
        if (options.drawn) {
            auto checking = std::make_unique<CheckingRenderer>();
            renderer = checking.get();
            config.platform.renderer = std::move(checking);
        }
        if (options.frameSlices) config.platform.jobs = makeFrameSliceRunner();
        config.assetRoot = "/assets";
        config.dataFolder = data_.path();
        director_ = std::make_unique<Director>(std::move(config));
        director_->setDesignResolution({1024, 768});
    }
    ~PictureWorld() {
        director_.reset();
        setDiagnosticSink(nullptr);
    }

    Director& director() { return *director_; }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            if (renderer) renderer->newFrame();
            director_->stepFrame(1.0f / 60.0f);
        }
    }
    // A scene of one sprite per file.
    static std::unique_ptr<Scene> sceneOf(const std::vector<std::string>& files) {
        auto scene = Scene::create();
        for (const std::string& file : files) scene->add(Sprite::create(file));
        return scene;
    }
    // Frames until the cache holds `file` (decoded ahead and handed over), at most a few seconds.
    bool framesUntilHeld(const std::string& file) {
        for (int i = 0; i < 500; ++i) {
            if (director_->textures().holds(file)) return true;
            std::this_thread::sleep_for(5ms);
            frames(1);
        }
        return false;
    }
    // Every sprite of the running scene shows its own picture.
    std::vector<std::string> wrongSprites() const {
        std::vector<std::string> wrong;
        for (const Node* node : director_->runningScene()->children()) {
            const auto* sprite = dynamic_cast<const Sprite*>(node);
            if (!sprite) continue;
            const Texture* t = sprite->texture();
            if (!t || t->name != sprite->file() || t->width != GatedPictures::pictureOf(sprite->file()).width)
                wrong.push_back(sprite->file());
        }
        return wrong;
    }

    GatedPictures* source = nullptr;
    CheckingRenderer* renderer = nullptr;
    std::vector<std::string> diagnostics;  // those about pictures

private:
    testing::TempFolder data_;
    std::unique_ptr<Director> director_;
};

TEST(PreparedPictures, AreDecodedOffTheFrameThreadAndHeldOnlyOnceTheFrameTakesThemOver) {
    PictureWorld world;
    world.director().runWithScene(PictureWorld::sceneOf({"menu.png"}));
    world.director().preparePictures({"level_bg.png", "object.png"});
    ASSERT_TRUE(world.framesUntilHeld("level_bg.png"));
    ASSERT_TRUE(world.framesUntilHeld("object.png"));
    EXPECT_TRUE(world.source->decodedOffFrame("level_bg.png"));
    EXPECT_TRUE(world.source->decodedOffFrame("object.png"));

    world.director().replaceScene(PictureWorld::sceneOf({"level_bg.png", "object.png"}));
    world.frames(2);
    EXPECT_EQ(world.source->loads("level_bg.png"), 1);  // building the scene decoded nothing again
    EXPECT_EQ(world.source->loads("object.png"), 1);
    EXPECT_TRUE(world.wrongSprites().empty());
    EXPECT_TRUE(world.renderer->faults.empty()) << world.renderer->faults.front();
    EXPECT_TRUE(world.renderer->drawn.count("object.png"));
}

TEST(PreparedPictures, ASpriteWaitsForItsOwnPictureAloneWhileAnotherIsStillDecoding) {
    PictureWorld world;
    world.director().runWithScene(PictureWorld::sceneOf({}));
    world.source->gate("slow_background.png");
    world.director().preparePictures({"slow_background.png", "quick.png"});
    ASSERT_TRUE(world.source->waitInGate("slow_background.png"));

    // The slow one holds a worker; the quick one is decoded by the other worker or by the frame
    // thread itself, and the sprite gets it without waiting for the slow one.
    auto quick = Sprite::create("quick.png");
    EXPECT_EQ(quick->contentSize().width, GatedPictures::pictureOf("quick.png").width);
    EXPECT_EQ(world.source->loads("quick.png"), 1);

    // The slow one is waited for: the frame thread blocks until the worker hands it over.
    std::thread opener([&] {
        std::this_thread::sleep_for(50ms);
        world.source->open("slow_background.png");
    });
    auto slow = Sprite::create("slow_background.png");
    opener.join();
    EXPECT_EQ(slow->contentSize().width, GatedPictures::pictureOf("slow_background.png").width);
    EXPECT_EQ(world.source->loads("slow_background.png"), 1);
    world.frames(3);  // the worker's hand-over finds the picture taken and changes nothing
    EXPECT_EQ(world.director().textures().get("slow_background.png"), slow->texture());
}

TEST(PreparedPictures, RunInFrameSlicesWhereThereAreNoThreadsAndAreTakenEarlyWhenNeeded) {
    PictureWorld world({true, true});
    world.director().runWithScene(PictureWorld::sceneOf({}));
    world.director().preparePictures({"first.png", "second.png", "third.png"});
    EXPECT_EQ(world.source->loads("first.png"), 0);  // nothing runs before a frame gives it time

    // Needed before any frame ran it: decoded on the spot, once.
    auto third = Sprite::create("third.png");
    EXPECT_EQ(third->contentSize().width, GatedPictures::pictureOf("third.png").width);
    ASSERT_TRUE(world.framesUntilHeld("first.png"));
    ASSERT_TRUE(world.framesUntilHeld("second.png"));
    world.frames(2);
    for (const char* file : {"first.png", "second.png", "third.png"}) {
        EXPECT_EQ(world.source->loads(file), 1) << file;
        EXPECT_FALSE(world.source->decodedOffFrame(file)) << file;
    }
}

TEST(PreparedPictures, NothingIsDecodedAheadWhenNothingIsDrawn) {
    PictureWorld world({false, false});
    world.director().runWithScene(PictureWorld::sceneOf({}));
    world.director().preparePictures({"level_bg.png"});
    world.frames(10);
    EXPECT_EQ(world.source->loads("level_bg.png"), 0);
    EXPECT_FALSE(world.director().textures().holds("level_bg.png"));
}

TEST(PreparedPictures, AMissingPictureIsSaidOnceWhenFirstAskedForAndNeverGivenBack) {
    PictureWorld world;
    world.director().runWithScene(PictureWorld::sceneOf({}));
    world.director().preparePictures({"missing.png"});
    world.frames(1);
    world.framesUntilHeld("missing.png");
    EXPECT_TRUE(world.diagnostics.empty());  // said where the picture is used, not where it was decoded
    auto sprite = Sprite::create("missing.png");
    EXPECT_EQ(sprite->contentSize().width, 0);
    ASSERT_EQ(world.diagnostics.size(), 1u);
    EXPECT_EQ(world.diagnostics[0], "veldmoor: cannot load picture missing.png: no such file");
    for (int i = 0; i < 3; ++i) {
        world.director().replaceScene(PictureWorld::sceneOf({"other.png"}));
        world.frames(1);
    }
    Sprite::create("missing.png");
    EXPECT_EQ(world.diagnostics.size(), 1u);
    EXPECT_EQ(world.source->loads("missing.png"), 1);
}

TEST(PreparedPictures, AMissingPictureNoSpriteHoldsIsReadAgainOnceForgotten) {
    PictureWorld world;
    world.director().runWithScene(PictureWorld::sceneOf({}));
    world.director().preparePictures({"missing_ahead.png"});
    world.frames(1);
    ASSERT_TRUE(world.framesUntilHeld("missing_ahead.png"));
    auto drawn = Sprite::create("missing_drawn.png");  // a sprite keeps the texture it was made with
    world.source->arrive("missing_ahead.png");
    world.source->arrive("missing_drawn.png");
    EXPECT_EQ(world.director().textures().forgetUnreadable(), std::vector<std::string>{"missing_ahead.png"});
    auto sprite = Sprite::create("missing_ahead.png");
    EXPECT_EQ(sprite->contentSize().width, GatedPictures::pictureOf("missing_ahead.png").width);
    EXPECT_EQ(world.source->loads("missing_ahead.png"), 2);
    EXPECT_EQ(world.director().textures().forgetUnreadable(), std::vector<std::string>{});
}

// The flow of a game: each screen's pictures prepared before it is built, kept until the second
// scene change from then; pictures that no scene uses and no list names any more are given back.
TEST(PictureBudget, GivesBackWhatNoSceneUsesOnlyAfterTheSecondChangeAndReloadsItOnARevisit) {
    PictureWorld world;
    const std::vector<std::string> menu = {"menu_bg.png", "button.png"};
    const std::vector<std::string> level = {"level_bg.png", "button.png", "object.png"};
    world.director().preparePictures(menu);
    world.director().runWithScene(PictureWorld::sceneOf(menu));
    world.frames(2);

    world.director().preparePictures(level);
    ASSERT_TRUE(world.framesUntilHeld("level_bg.png"));
    world.director().replaceScene(PictureWorld::sceneOf(level));
    world.frames(2);
    // One change on: the menu's list still stands (a quick way back finds its pictures).
    EXPECT_TRUE(world.director().textures().holds("menu_bg.png"));
    EXPECT_TRUE(world.renderer->forgotten.empty());

    world.director().preparePictures(menu);  // back to the menu, at once
    world.director().replaceScene(PictureWorld::sceneOf(menu));
    world.frames(2);
    world.director().preparePictures({"third_bg.png"});
    world.director().replaceScene(PictureWorld::sceneOf({"third_bg.png"}));
    world.frames(2);
    // The second change since each list was prepared, and no scene uses their pictures: given
    // back, decoded pixels and uploads alike.
    for (const char* file : {"level_bg.png", "object.png", "menu_bg.png", "button.png"})
        EXPECT_FALSE(world.director().textures().holds(file)) << file;
    EXPECT_TRUE(world.director().textures().holds("third_bg.png"));
    const std::vector<std::string>& gone = world.renderer->forgotten;
    EXPECT_NE(std::find(gone.begin(), gone.end(), "level_bg.png"), gone.end());

    // A revisit decodes the level again, correctly.
    world.director().preparePictures(level);
    world.director().replaceScene(PictureWorld::sceneOf(level));
    world.frames(2);
    EXPECT_EQ(world.source->loads("level_bg.png"), 2);
    EXPECT_TRUE(world.wrongSprites().empty());
    EXPECT_TRUE(world.renderer->faults.empty()) << world.renderer->faults.front();
}

TEST(PictureBudget, GivesBackALargeSceneOverSeveralFramesRatherThanAllOnTheChangesFrame) {
    PictureWorld world;
    // Three pictures of 2 MB each: more than one frame gives back.
    const std::vector<std::string> level = {"big_a.png", "big_b.png", "big_c.png"};
    world.director().preparePictures(level);
    world.director().runWithScene(PictureWorld::sceneOf(level));
    world.frames(2);
    const auto held = [&world, &level] {
        int n = 0;
        for (const std::string& file : level) n += world.director().textures().holds(file) ? 1 : 0;
        return n;
    };
    ASSERT_EQ(held(), 3);
    for (const char* next : {"next_a.png", "next_b.png", "next_c.png"}) {
        world.director().preparePictures({next});
        world.director().replaceScene(PictureWorld::sceneOf({next}));
        // One frame at a time: never more than one 2 MB picture goes in a frame, and all go in the end.
        for (int i = 0; i < 4; ++i) {
            const int before = held();
            world.frames(1);
            EXPECT_LE(before - held(), 1) << "given back in one frame, after " << next;
        }
    }
    EXPECT_EQ(held(), 0);
    EXPECT_TRUE(world.wrongSprites().empty());
    EXPECT_TRUE(world.renderer->faults.empty()) << world.renderer->faults.front();
}

TEST(PictureBudget, NeverGivesBackAPictureANodeStillHoldsEvenWhenNoListNamesIt) {
    PictureWorld world;
    world.director().runWithScene(PictureWorld::sceneOf({"unlisted.png"}));
    world.frames(1);
    const Texture* held = dynamic_cast<const Sprite&>(*world.director().runningScene()->children().front()).texture();
    // A cross-fade draws the old scene for 0.3 s after the change: its pictures stay all along.
    for (int i = 0; i < 3; ++i) {
        world.director().replaceScene(PictureWorld::sceneOf({"unlisted.png", "fresh.png"}), 0.3f);
        world.frames(25);
    }
    EXPECT_EQ(world.director().textures().get("unlisted.png"), held);
    EXPECT_TRUE(world.renderer->faults.empty()) << world.renderer->faults.front();
    EXPECT_TRUE(world.wrongSprites().empty());

    // Once no scene holds it and no list names it, it goes.
    world.director().replaceScene(PictureWorld::sceneOf({"fresh.png"}), 0.3f);
    world.frames(25);
    EXPECT_FALSE(world.director().textures().holds("unlisted.png"));
}

TEST(PictureBudget, TwoChangesAskedForInOneFrameShowTheLastAndLoseNoPicture) {
    PictureWorld world;
    world.director().runWithScene(PictureWorld::sceneOf({"start.png"}));
    world.frames(1);
    world.director().preparePictures({"first_choice.png"});
    world.director().preparePictures({"second_choice.png"});
    world.director().replaceScene(PictureWorld::sceneOf({"first_choice.png", "shared.png"}));
    world.director().replaceScene(PictureWorld::sceneOf({"second_choice.png", "shared.png"}));
    world.frames(3);
    EXPECT_TRUE(world.wrongSprites().empty());
    EXPECT_TRUE(world.renderer->drawn.count("second_choice.png"));
    EXPECT_FALSE(world.renderer->drawn.count("first_choice.png"));
    EXPECT_TRUE(world.renderer->faults.empty()) << world.renderer->faults.front();

    // Two more changes: the scene that never ran lets its picture go; the shared one, still in use,
    // stays.
    world.director().replaceScene(PictureWorld::sceneOf({"shared.png"}));
    world.frames(1);
    world.director().replaceScene(PictureWorld::sceneOf({"shared.png"}));
    world.frames(1);
    EXPECT_FALSE(world.director().textures().holds("first_choice.png"));
    EXPECT_TRUE(world.director().textures().holds("shared.png"));
    EXPECT_TRUE(world.renderer->faults.empty()) << world.renderer->faults.front();
}

}  // namespace
}  // namespace engine
