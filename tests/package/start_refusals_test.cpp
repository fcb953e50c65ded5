// What the program does with a data folder it cannot use and with a screenshot it cannot write: it
// says so in a clear line and ends with the status --help gives, instead of playing on and saving
// nothing, or ending 0 with a picture cut short.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/testing/temp_folder.h"
#include "runner/exit_codes.h"
#include "support/run_program.h"

namespace {

using engine::testing::TempFolder;
using package_test::lines;
using package_test::program;
using package_test::run;
using namespace veldmoor::runner;

std::vector<std::string> headless(const std::string& data, const std::string& script) {
    return {program(), "--headless", "--script", script, "--data", data};
}

TEST(StartRefusals, DataThatCannotBeAFolderIsRefusedWithStatus1BeforeTheGameStarts) {
    TempFolder here;
    here.write("file", "x");
    here.write("s.script", "frames 2\n");
    const std::vector<std::string> folders = {here.file("file"), here.file("file") + "/under", "/dev/null", "/proc",
                                              here.path() + "/" + std::string(5000, 'd')};
    for (const std::string& folder : folders) {
        SCOPED_TRACE(folder.substr(0, 80));
        const package_test::Run r = run(headless(folder, here.file("s.script")), here.path());
        EXPECT_EQ(r.exitCode, kExitCannotStart);
        ASSERT_EQ(lines(r.err).size(), 1u) << r.err;
        EXPECT_EQ(r.err.rfind("veldmoor: no folder for the saved settings: ", 0), 0u) << r.err;
        EXPECT_EQ(r.out, "") << "the game started";
    }
    EXPECT_EQ(here.read("file"), "x");
}

TEST(StartRefusals, ALockFileNameTakenByAFolderOrALinkStopsTheStartAsAnotherCopyDoes) {
    for (const bool link : {false, true}) {
        SCOPED_TRACE(link ? "link" : "folder");
        TempFolder here;
        here.write("s.script", "frames 2\n");
        ASSERT_EQ(::mkdir(here.file("data").c_str(), 0755), 0);
        const std::string lock = here.file("data/veldmoor.lock");
        ASSERT_EQ(link ? ::symlink(here.file("target").c_str(), lock.c_str()) : ::mkdir(lock.c_str(), 0755), 0);
        const package_test::Run r = run(headless(here.file("data"), here.file("s.script")), here.path());
        EXPECT_EQ(r.exitCode, kExitCannotStart);
        ASSERT_EQ(lines(r.err).size(), 1u) << r.err;
        EXPECT_NE(r.err.find(lock + " is not a lock file"), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "") << "the game started";
        EXPECT_FALSE(here.exists("target"));
    }
}

TEST(StartRefusals, AnOptionThatStandsAloneGivenAValueSaysSo) {
    TempFolder here;
    for (const char* flag : {"--headless", "--relaxed", "--large-text", "--stats", "--version", "--help"}) {
        const package_test::Run r = run({program(), std::string(flag) + "=1"}, here.path());
        EXPECT_EQ(r.exitCode, kExitUsage) << flag;
        EXPECT_EQ(r.err, "veldmoor: " + std::string(flag) + " takes no value (see veldmoor --help)\n");
    }
}

#ifdef VELDMOOR_DRAWN_RUNS
// A full disk in small: a file size limit of a few kB for the run (its signal ignored, so a write
// past it fails as on a full disk), and /dev/full.
TEST(StartRefusals, AScreenshotThatCannotBeWrittenEndsTheRunWithStatus1AndLeavesNoPartOfIt) {
    TempFolder here;
    here.write("full.script", "frames 2\nscreenshot /dev/full\n");
    here.write("limited.script", "frames 2\nscreenshot shot.png\ndump\n");
    const package_test::Run full = run(headless(here.file("data"), here.file("full.script")), here.path());
    EXPECT_EQ(full.exitCode, kExitRunFailed);
    EXPECT_NE(full.err.find("line 2: cannot write the screenshot '/dev/full'"), std::string::npos) << full.err;

    const std::string command =
        "trap '' XFSZ; ulimit -f 16; exec \"$0\" --headless --script limited.script --data data";
    const package_test::Run limited = run({"/bin/sh", "-c", command, program()}, here.path());
    EXPECT_EQ(limited.exitCode, kExitRunFailed);
    EXPECT_NE(limited.err.find("line 2: cannot write the screenshot 'shot.png'"), std::string::npos) << limited.err;
    EXPECT_EQ(limited.out.find("scene "), std::string::npos) << "the script ran on";
    for (const auto& entry : std::filesystem::directory_iterator(here.path()))
        EXPECT_EQ(entry.path().filename().string().find("shot.png"), std::string::npos) << entry.path();
}
#endif

}  // namespace
