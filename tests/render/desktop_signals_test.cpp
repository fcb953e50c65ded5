// The desktop game under SDL's dummy video and audio drivers (no display needed): the player's
// settings it remembers; SIGTERM and SIGINT end it promptly and cleanly, with the store written, even when its asset pack holds a picture whose
// chunk claims more bytes than the file has (one that used to make the decoder loop for ever).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/testing/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string readAll(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The asset pack, each file linked, with the main menu's background swapped for a damaged picture.
void makePack(const std::string& folder) {
    for (const fs::directory_entry& e : fs::directory_iterator(VELDMOOR_ASSET_DIR))
        fs::create_symlink(e.path(), fs::path(folder) / e.path().filename());
    const fs::path swapped = fs::path(folder) / "MainScreen_2.png";
    fs::remove(swapped);
    fs::copy_file(fs::path(VELDMOOR_TEST_PICTURES) / "crashers/huge_gAMA_chunk.png", swapped);
}

// Waits for the child for at most `limit`; its wait status, or -1 if it was still running.
int waitFor(pid_t pid, std::chrono::seconds limit) {
    const auto until = Clock::now() + limit;
    while (Clock::now() < until) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) return status;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
}

// Starts the desktop game on `pack` and `data` with `extra` options, waits until its start-up is done,
// sends it `signal` and waits for it to end; its wait status, or -1 (after a failure) if it did not.
int runUntilSignalled(const std::string& pack, const std::string& data, const engine::testing::TempFolder& out,
                      int signal, const std::vector<std::string>& extra = {}) {
    const pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (!freopen(out.file("stdout").c_str(), "w", stdout) || !freopen(out.file("stderr").c_str(), "w", stderr))
            _exit(127);
        std::vector<std::string> words{VELDMOOR_PROGRAM, "--assets", pack, "--data", data};
        words.insert(words.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
        for (std::string& w : words) argv.push_back(w.data());
        argv.push_back(nullptr);
        execv(VELDMOOR_PROGRAM, argv.data());
        _exit(127);
    }
    // Running: the start-up has written its lines and the store.
    const auto until = Clock::now() + std::chrono::seconds(20);
    while (Clock::now() < until && readAll(out.file("stdout")).find("Hello World!") == std::string::npos)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    if (kill(pid, signal) != 0) return -1;
    const int status = waitFor(pid, std::chrono::seconds(10));
    if (status == -1) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        ADD_FAILURE() << "still running 10 s after the signal";
    }
    return status;
}

TEST(DesktopSignals, EndTheGameCleanlyWithTheStoreWritten) {
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        engine::testing::TempFolder pack, data, out;
        ASSERT_FALSE(pack.path().empty());
        makePack(pack.path());
        const int status = runUntilSignalled(pack.path(), data.path(), out, signal);
        ASSERT_NE(status, -1);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status << "\n"
                                                                   << readAll(out.file("stderr"));
        EXPECT_NE(readAll(out.file("stderr")).find("cannot load picture MainScreen_2.png"), std::string::npos)
            << readAll(out.file("stderr"));
        EXPECT_NE(data.read("veldmoor.store").find("totalHint=3\n"), std::string::npos) << data.read("veldmoor.store");
    }
}

// The player's settings live in window.settings, never in the store: a remembered one stays (with the
// switches of a later version), an option turns one on for its run only, and one never switched on
// adds no line.
TEST(DesktopSettings, RememberThePlayersChoicesBesideTheWindowsAndNotTheOptionsOfARun) {
    struct Case {
        const char* name;
        const char* before;  // null: no file
        std::vector<std::string> options;
        std::vector<std::string> kept, absent;
    };
    const Case cases[] = {
        {"nothing chosen", nullptr, {}, {"width "}, {"relaxed", "large-text"}},
        {"chosen before", "relaxed 1\nlater-switch 1\n", {}, {"relaxed 1\n", "later-switch 1\n"}, {"large-text"}},
        {"options of one run", "large-text 0\n", {"--relaxed", "--large-text"}, {"large-text 0\n"}, {"relaxed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::testing::TempFolder pack, data, out;
        makePack(pack.path());
        if (c.before) std::ofstream(data.file("window.settings")) << c.before;
        const int status = runUntilSignalled(pack.path(), data.path(), out, SIGTERM, c.options);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << readAll(out.file("stderr"));
        const std::string settings = data.read("window.settings");
        for (const std::string& line : c.kept) EXPECT_NE(settings.find(line), std::string::npos) << settings;
        for (const std::string& word : c.absent) EXPECT_EQ(settings.find(word), std::string::npos) << settings;
        const std::string store = data.read("veldmoor.store");
        EXPECT_EQ(store.find("relax"), std::string::npos) << store;
    }
}

}  // namespace
