// The decode-ahead budget of the texture cache: pictures decoded ahead that are not on the renderer
// yet (being decoded, or decoded and waiting for their upload) stay within the budget, a picture
// starting when it fits or when nothing else is on its way, in the order asked for; a picture needed
// while it waits its turn is decoded at once, and one no longer wanted never starts.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/jobs.h"
#include "engine/texture.h"

namespace engine {
namespace {

// "big*" files are 1024 x 768 (3 MB of pixels), others 16 x 16.
PictureSize sizeOf(const std::string& file) { return file.rfind("big", 0) == 0 ? PictureSize{1024, 768} : PictureSize{16, 16}; }

class SizedPictures : public PictureSource {
public:
    std::optional<Picture> load(const std::string& path, std::string*) override {
        ++loads[path];
        const PictureSize size = sizeOf(path);
        Picture p;
        p.width = size.width;
        p.height = size.height;
        p.rgba.assign(static_cast<std::size_t>(size.width) * size.height * 4, 7);
        return p;
    }
    std::optional<Picture> decode(const std::vector<std::uint8_t>&, std::string*) override { return std::nullopt; }
    std::map<std::string, int> loads;
};

// Holds submitted jobs until the test runs them, in order.
class HeldJobs : public JobRunner {
public:
    void submit(Job job) override { jobs.push_back(std::move(job)); }
    void runOnFrame(double) override {}
    std::vector<Job> jobs;
    std::size_t ran = 0;
};

class DecodeAheadBudget : public ::testing::Test {
protected:
    static constexpr std::size_t kFullScreen = 1024u * 768u * 4u;

    explicit DecodeAheadBudget(std::size_t budget = kFullScreen) : cache(pictures) {
        PictureSizes sizes;
        for (const char* file : {"big1", "big2", "small1", "small2", "small3"}) sizes[file] = sizeOf(file);
        cache.setExpectedSizes(std::move(sizes));
        cache.setDecodeAheadBudget(budget);
    }
    void prefetch(const std::vector<std::string>& files) {
        cache.prefetch(files, jobs, [this](std::function<void()> task) { posted.push_back(std::move(task)); });
    }
    // Runs every job started so far and hands its result over, as the frame thread would.
    void decodeStarted() {
        while (jobs.ran < jobs.jobs.size()) jobs.jobs[jobs.ran++]();
        std::vector<std::function<void()>> tasks;
        tasks.swap(posted);
        for (auto& task : tasks) task();
    }
    // The renderer has uploaded `file` whole and gives its pixels back.
    void uploaded(const std::string& file) { ASSERT_TRUE(cache.givePixelsBack(*cache.get(file))); }

    SizedPictures pictures;
    TextureCache cache;
    HeldJobs jobs;
    std::vector<std::function<void()>> posted;
};

TEST_F(DecodeAheadBudget, StartsAPictureWhenItFitsOrWhenNothingElseIsOnItsWay) {
    prefetch({"big1", "small1", "small2", "big2", "small3"});
    EXPECT_EQ(jobs.jobs.size(), 1u);  // the first always starts, alone: it fills the budget
    EXPECT_TRUE(cache.onItsWay("small1"));
    decodeStarted();
    EXPECT_TRUE(cache.holds("big1"));
    EXPECT_EQ(jobs.jobs.size(), 1u) << "a decoded picture waiting for its upload still counts";
    uploaded("big1");
    EXPECT_EQ(jobs.jobs.size(), 3u) << "the small ones fit together; the big one after them does not";
    decodeStarted();
    uploaded("small1");
    EXPECT_EQ(jobs.jobs.size(), 3u);
    uploaded("small2");
    EXPECT_EQ(jobs.jobs.size(), 4u) << "nothing else on its way: the big one starts, and the small one waits behind it";
    decodeStarted();
    uploaded("big2");
    EXPECT_EQ(jobs.jobs.size(), 5u);
    decodeStarted();
    EXPECT_FALSE(cache.anyOnItsWay());
    for (const char* file : {"big1", "big2", "small1", "small2", "small3"}) EXPECT_EQ(pictures.loads[file], 1) << file;
}

TEST_F(DecodeAheadBudget, APictureNeededWhileItWaitsItsTurnIsDecodedAtOnceAndOnlyOnce) {
    prefetch({"big1", "big2"});
    const Texture* big2 = cache.get("big2");
    ASSERT_TRUE(big2->valid);
    EXPECT_EQ(big2->width, 1024);
    EXPECT_FALSE(cache.onItsWay("big2"));
    decodeStarted();
    uploaded("big1");
    decodeStarted();
    EXPECT_EQ(jobs.jobs.size(), 1u);
    EXPECT_EQ(pictures.loads["big2"], 1);
}

TEST_F(DecodeAheadBudget, APictureNoLongerWantedNeverStarts) {
    prefetch({"big1", "big2", "small1"});
    cache.releaseUnused([](const std::string& file) { return file != "big2"; });
    decodeStarted();
    uploaded("big1");
    decodeStarted();
    EXPECT_FALSE(cache.anyOnItsWay());
    EXPECT_EQ(pictures.loads.count("big2"), 0u);
    EXPECT_EQ(pictures.loads["small1"], 1);
}

TEST_F(DecodeAheadBudget, APictureThatGoesBeforeItsUploadMakesRoom) {
    prefetch({"big1", "big2"});
    decodeStarted();
    cache.releaseUnused([](const std::string& file) { return file == "big2"; });
    EXPECT_FALSE(cache.holds("big1"));
    EXPECT_EQ(jobs.jobs.size(), 2u);
}

class WithoutBudget : public DecodeAheadBudget {
protected:
    WithoutBudget() : DecodeAheadBudget(0) {}
};

TEST_F(WithoutBudget, EveryPictureStartsAtOnce) {
    prefetch({"big1", "small1", "big2"});
    EXPECT_EQ(jobs.jobs.size(), 3u);
    decodeStarted();
    EXPECT_FALSE(cache.anyOnItsWay());
}

}  // namespace
}  // namespace engine
