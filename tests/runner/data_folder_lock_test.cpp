// One game per data folder, whatever is at the lock file's name: copies started together take turns
// even on a lock file they can only read, and a name taken by a folder, a link or a device stops
// the start instead of letting every copy play unlocked.
#include "runner/data_folder_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/testing/temp_folder.h"

namespace veldmoor::runner {
namespace {

using engine::testing::TempFolder;

constexpr uid_t kNobody = 65534;

// Runs `body` in `count` child processes at once, each as another account when this one is root
// (root opens any file, so a file "another account left" is one root owns, opened by nobody). Each
// child reports its lock result and keeps its lock until every child has tried.
std::vector<LockResult> lockFromChildren(int count, const std::string& folder, bool asAnotherAccount) {
    int results[2], hold[2];
    if (::pipe(results) != 0 || ::pipe(hold) != 0) return {};
    std::vector<pid_t> children;
    for (int i = 0; i < count; ++i) {
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(results[0]);
            ::close(hold[1]);
            if (asAnotherAccount && ::getuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) _exit(3);
            std::string why;
            const char result = static_cast<char>('0' + static_cast<int>(lockDataFolder(folder, why)));
            if (::write(results[1], &result, 1) != 1) _exit(4);
            char end;
            while (::read(hold[0], &end, 1) > 0) {
            }
            _exit(0);
        }
        children.push_back(child);
    }
    ::close(results[1]);
    ::close(hold[0]);
    std::vector<LockResult> got;
    char result;
    while (static_cast<int>(got.size()) < count && ::read(results[0], &result, 1) == 1)
        got.push_back(static_cast<LockResult>(result - '0'));
    ::close(hold[1]);  // every child has tried: they may end
    ::close(results[0]);
    for (const pid_t child : children) ::waitpid(child, nullptr, 0);
    return got;
}

int count(const std::vector<LockResult>& results, LockResult which) {
    int n = 0;
    for (const LockResult r : results) n += r == which;
    return n;
}

// A lock file this account may only read: the one a run as root leaves (as another account, when
// the test runs as root), or one made read-only.
void makeReadOnlyLockFile(const TempFolder& dir, mode_t mode) {
    ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
    ASSERT_TRUE(dir.write("veldmoor.lock", ""));
    ASSERT_EQ(::chmod(dir.file("veldmoor.lock").c_str(), mode), 0);
}

TEST(DataFolderLock, CopiesStartedTogetherOnAReadOnlyLockFileTakeTurns) {
    for (const mode_t mode : {mode_t{0644}, mode_t{0444}}) {
        SCOPED_TRACE(mode);
        TempFolder dir;
        makeReadOnlyLockFile(dir, ::getuid() == 0 ? mode : mode_t{0444});
        const std::vector<LockResult> results = lockFromChildren(5, dir.path(), true);
        ASSERT_EQ(results.size(), 5u);
        EXPECT_EQ(count(results, LockResult::Held), 1);
        EXPECT_EQ(count(results, LockResult::Busy), 4);
    }
}

TEST(DataFolderLock, ALockFileThatCannotBeOpenedAtAllStopsTheStart) {
    TempFolder dir;
    makeReadOnlyLockFile(dir, 0);
    if (::getuid() != 0) {
        ASSERT_NE(::access(dir.file("veldmoor.lock").c_str(), R_OK), 0);
    }
    const std::vector<LockResult> results = lockFromChildren(2, dir.path(), true);
    EXPECT_EQ(results, (std::vector<LockResult>{LockResult::Refused, LockResult::Refused}));
}

struct AtTheName {
    const char* name;
    std::function<void(const TempFolder&)> make;
};

TEST(DataFolderLock, ANameTakenByAnythingButAFileStopsTheStartAndIsLeftAsItIs) {
    const std::vector<AtTheName> cases = {
        {"folder", [](const TempFolder& d) { ::mkdir(d.file("veldmoor.lock").c_str(), 0755); }},
        {"link to a file",
         [](const TempFolder& d) {
             d.write("elsewhere", "kept");
             ::symlink(d.file("elsewhere").c_str(), d.file("veldmoor.lock").c_str());
         }},
        {"dangling link",
         [](const TempFolder& d) { ::symlink(d.file("elsewhere").c_str(), d.file("veldmoor.lock").c_str()); }},
        {"FIFO", [](const TempFolder& d) { ::mkfifo(d.file("veldmoor.lock").c_str(), 0644); }},
    };
    for (const AtTheName& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        c.make(dir);
        std::string why;
        EXPECT_EQ(lockDataFolder(dir.path(), why), LockResult::Refused);
        EXPECT_NE(why.find(dir.file("veldmoor.lock")), std::string::npos) << why;
        const bool hadTarget = std::string(c.name) == "link to a file";
        EXPECT_EQ(dir.exists("elsewhere"), hadTarget) << "the link's target was made";
        if (hadTarget) {
            EXPECT_EQ(dir.read("elsewhere"), "kept");
        }
    }
}

TEST(DataFolderLock, AFolderThatCannotHoldTheSettingsIsNoFolder) {
    TempFolder dir;
    dir.write("file", "x");
    const std::vector<std::string> folders = {dir.file("file"), dir.file("file") + "/under", "/dev/null", "/proc",
                                              dir.path() + "/" + std::string(5000, 'd')};
    for (const std::string& folder : folders) {
        SCOPED_TRACE(folder.substr(0, 80));
        std::string why;
        EXPECT_EQ(lockDataFolder(folder, why), LockResult::NoFolder);
        EXPECT_FALSE(why.empty());
    }
    EXPECT_EQ(dir.read("file"), "x");
}

TEST(DataFolderLock, ASecondLockOnTheFolderIsBusyAndAFreshFolderIsMade) {
    TempFolder dir;
    const std::string folder = dir.file("new/data");
    const std::vector<LockResult> results = lockFromChildren(3, folder, false);
    EXPECT_EQ(count(results, LockResult::Held), 1);
    EXPECT_EQ(count(results, LockResult::Busy), 2);
}

}  // namespace
}  // namespace veldmoor::runner
