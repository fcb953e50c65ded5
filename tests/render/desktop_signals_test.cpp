// The desktop game under SDL's dummy video and audio drivers (no display needed): SIGTERM and SIGINT
// end it promptly and cleanly, with the store written, even when its asset pack holds a picture whose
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

TEST(DesktopSignals, EndTheGameCleanlyWithTheStoreWritten) {
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        engine::testing::TempFolder pack, data, out;
        ASSERT_FALSE(pack.path().empty());
        makePack(pack.path());
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            setenv("SDL_VIDEODRIVER", "dummy", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            if (!freopen(out.file("stdout").c_str(), "w", stdout) || !freopen(out.file("stderr").c_str(), "w", stderr))
                _exit(127);
            execl(VELDMOOR_PROGRAM, VELDMOOR_PROGRAM, "--assets", pack.path().c_str(), "--data", data.path().c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        // Running: the start-up has written its lines and the store.
        const auto until = Clock::now() + std::chrono::seconds(20);
        while (Clock::now() < until && readAll(out.file("stdout")).find("Hello World!") == std::string::npos)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ASSERT_EQ(kill(pid, signal), 0);
        const int status = waitFor(pid, std::chrono::seconds(10));
        if (status == -1) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            FAIL() << "still running 10 s after the signal";
        }
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status << "\n"
                                                                   << readAll(out.file("stderr"));
        EXPECT_NE(readAll(out.file("stderr")).find("cannot load picture MainScreen_2.png"), std::string::npos)
            << readAll(out.file("stderr"));
        EXPECT_NE(data.read("veldmoor.store").find("totalHint=3\n"), std::string::npos) << data.read("veldmoor.store");
    }
}

}  // namespace
