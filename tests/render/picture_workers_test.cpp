// Damaged pictures decoded ahead on the picture workers of a drawn run: each is refused as the frame
// takes it over, and the workers leave nothing of the decoders behind when they end (SDL keeps its
// error message per thread; under LeakSanitizer a worker that does not free it fails this test).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/backends/sdl.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/testing/temp_folder.h"
#include "engine/texture.h"

namespace {

TEST(PictureWorkers, RefuseDamagedPicturesDecodedAheadAndLeaveNothingBehind) {
    engine::testing::TempFolder assets, data;
    std::vector<std::string> files;
    const std::filesystem::path crashers = std::string(VELDMOOR_TEST_PICTURES) + "/crashers";
    for (const char* name : {"badadler.png", "badcrc.png", "bad_iCCP.png", "huge_IDAT.png"}) {
        std::filesystem::copy_file(crashers / name, assets.file(name));
        files.push_back(name);
    }
    engine::setDiagnosticSink([](const std::string&) {});
    {
        engine::DirectorConfig config;
        config.platform = engine::sdl::makeOffscreenPlatform({64, 48});
        config.assetRoot = assets.path();
        config.dataFolder = data.path();
        engine::Director director(std::move(config));
        director.runWithScene(engine::Scene::create());
        director.preparePictures(files);
        const auto taken = [&] {
            for (const std::string& f : files)
                if (!director.textures().holds(f)) return false;
            return true;
        };
        for (int frame = 0; frame < 2000 && !taken(); ++frame) {
            director.stepFrame(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(taken()) << "the workers never handed the pictures over";
        for (const std::string& f : files) EXPECT_FALSE(director.textures().get(f)->valid) << f;
    }
    engine::setDiagnosticSink(nullptr);
}

}  // namespace
