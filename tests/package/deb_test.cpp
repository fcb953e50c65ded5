// The .deb that `cpack -G DEB` makes: its Depends come from the libraries the program links, and
// unpacked into a scratch root its program plays headless to a screenshot of the main menu.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/testing/temp_folder.h"
#include "support/run_program.h"

namespace {

namespace fs = std::filesystem;
using engine::testing::TempFolder;
using package_test::run;

// Packs the build into a scratch folder, finds the .deb there by its extension, reads its Depends
// field, extracts it and runs the extracted program on a short script. Each stage works on the
// result of the one before, so a failed command ends the test at once with its output.
TEST(DebianPackage, UnpackedIntoAScratchRootItPlaysToTheMainMenu) {
    TempFolder work;
    const package_test::Run packed = run({CPACK_COMMAND, "-G", "DEB", "-B", work.path(), "--config",
                                          package_test::buildFolder() + "/CPackConfig.cmake"},
                                         work.path());
    ASSERT_EQ(packed.exitCode, 0) << packed.out << packed.err;
    std::string deb;  // veldmoor_VERSION_ARCH.deb
    for (const auto& entry : fs::directory_iterator(work.path()))
        if (entry.path().extension() == ".deb") deb = entry.path().string();
    // rfind from position 0 matches only at the start of the name. If no .deb was made, the name
    // is empty and the assertion fails here too.
    ASSERT_EQ(fs::path(deb).filename().string().rfind("veldmoor_" VELDMOOR_VERSION "_", 0), 0u) << packed.out;

    const package_test::Run depends = run({DPKG_DEB, "-f", deb, "Depends"}, work.path());
    ASSERT_EQ(depends.exitCode, 0) << depends.err;
    // These are expectations, so one run reports every missing library.
    for (const char* library : {"libc6", "libstdc++6", "libsdl2-2.0-0", "libsdl2-mixer-2.0-0", "libsdl2-ttf-2.0-0"})
        EXPECT_NE(depends.out.find(library), std::string::npos) << library << " missing from: " << depends.out;

    const std::string root = work.file("root");
    // Option -x only extracts the files: no package is installed and no maintainer script runs.
    const package_test::Run unpacked = run({DPKG_DEB, "-x", deb, root}, work.path());
    ASSERT_EQ(unpacked.exitCode, 0) << unpacked.err;
    ASSERT_TRUE(work.write("menu.script", "wait 3\nscreenshot main_menu.png\n"));
    const package_test::Run played = run({root + "/usr/bin/veldmoor", "--headless", "--script", "menu.script", "--data",
                                          work.file("data"), "--window", "800x600"},
                                         work.path(), {{"VELDMOOR_ASSETS", std::nullopt}});
    EXPECT_EQ(played.exitCode, 0) << played.err;
    // The screenshot must have the size given to --window, 800 by 600.
    EXPECT_EQ(package_test::pngSize(work.file("main_menu.png")), std::make_pair(800, 600));
}

}  // namespace
