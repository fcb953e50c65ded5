// The store on a data folder someone tampered with, or that earlier runs left in a poor state: links
// planted where the store writes, folders at its names, huge files and devices, and many damaged
// copies. Nothing outside the folder changes, and the store keeps saving.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/durable_file.h"
#include "engine/log.h"
#include "engine/store.h"
#include "engine/testing/temp_folder.h"
#include "engine/trace.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

constexpr const char* kFile = "veldmoor.store";
// The saved files checked below start with this exact line and are compared whole, so a change to
// the store's header has to be made here too.
constexpr const char* kHeader = "# veldmoor key-value store\n";

// The test body writes "precious" in the outside folder before a case plants its links, so a link
// to target() leads to a real file whose change would show.
struct Folder {
    testing::TempFolder data;     // the data folder
    testing::TempFolder outside;  // what a planted link points at
    std::string target() const { return outside.file("precious"); }
    // ASSERT_EQ returns only from this helper: after a failed symlink the test is marked as failed
    // but still runs on.
    void link(const std::string& name, const std::string& to) const {
        ASSERT_EQ(::symlink(to.c_str(), data.file(name).c_str()), 0) << name;
    }
};

struct HostileCase {
    const char* name;
    std::function<void(const Folder&)> prepare;
    int savedHints;  // what the store file holds after a start, a change to 9 and a flush; -1: not saved
    std::function<void(const Folder&)> check = nullptr;
};

void expectTargetUntouched(const Folder& f) { EXPECT_EQ(f.outside.read("precious"), "do not touch"); }

// Preparing leaves 1001 copies, the bare .damaged and .1 to .1000, and the repair adds .1001. Ten
// are kept, so .992 to .1001 stay while .991 and older go.
void expectOnlyTheNewestDamagedCopies(const Folder& f) {
    int copies = 0;
    // rfind with position 0 can match only at the start of the name, which makes this a prefix
    // test.
    for (const auto& entry : fs::directory_iterator(f.data.path()))
        if (entry.path().filename().string().rfind(std::string(kFile) + ".damaged", 0) == 0) ++copies;
    EXPECT_EQ(copies, 10);
    EXPECT_FALSE(f.data.exists(std::string(kFile) + ".damaged"));
    EXPECT_FALSE(f.data.exists(std::string(kFile) + ".damaged.991"));
    EXPECT_TRUE(f.data.exists(std::string(kFile) + ".damaged.992"));
    EXPECT_EQ(f.data.read(std::string(kFile) + ".damaged.1001"), std::string(kHeader) + "totalHint=5\njunk\n");
}

// In the row for a store over a megabyte, 2 << 20 is 2,097,152 '#' characters on one comment line,
// so size alone is the reason to set it aside.
const HostileCase kCases[] = {
    {"LinkAtTheOldTemporaryName", [](const Folder& f) { f.link(std::string(kFile) + ".tmp", f.target()); }, 9,
     [](const Folder& f) {
         expectTargetUntouched(f);
         EXPECT_FALSE(f.data.exists(std::string(kFile) + ".tmp"));  // a stale name of ours: removed
     }},
    {"LinkAtADamagedCopysName",
     [](const Folder& f) {
         // Junk forces a repair, which needs a name for the copy while the plain .damaged name is
         // taken by the link.
         f.data.write(kFile, "junk\n");
         f.link(std::string(kFile) + ".damaged", f.target());
     },
     9, expectTargetUntouched},
    {"FolderAtTheOldTemporaryName",
     [](const Folder& f) { fs::create_directory(f.data.file(std::string(kFile) + ".tmp")); }, 9},
    {"StoreLinkedElsewhereIsReadButNotWrittenThrough",
     [](const Folder& f) {
         // Replaces the default text with a valid store, so the target must still say 4 after 9 is
         // saved in the data folder.
         f.outside.write("precious", std::string(kHeader) + "totalHint=4\n");
         f.link(kFile, f.target());
     },
     9, [](const Folder& f) { EXPECT_EQ(f.outside.read("precious"), std::string(kHeader) + "totalHint=4\n"); }},
    {"StoreLinkedToADeviceIsLeftAlone", [](const Folder& f) { f.link(kFile, "/dev/zero"); }, -1},
    {"StoreLargerThanAMegabyteIsSetAside",
     [](const Folder& f) { f.data.write(kFile, std::string(kHeader) + std::string(2 << 20, '#') + "\n"); }, 9,
     [](const Folder& f) { EXPECT_GT(fs::file_size(f.data.file(std::string(kFile) + ".damaged")), 2u << 20); }},
    {"AThousandDamagedCopiesDoNotStopTheRepair",
     [](const Folder& f) {
         f.data.write(std::string(kFile) + ".damaged", "old");
         for (int n = 1; n <= 1000; ++n) f.data.write(std::string(kFile) + ".damaged." + std::to_string(n), "old");
         f.data.write(kFile, std::string(kHeader) + "totalHint=5\njunk\n");
     },
     9, expectOnlyTheNewestDamagedCopies},
};

void PrintTo(const HostileCase& c, std::ostream* out) { *out << c.name; }

class StoreHostileFolderTest : public ::testing::TestWithParam<HostileCase> {};

TEST_P(StoreHostileFolderTest, ChangesNothingOutsideAndKeepsSaving) {
    const HostileCase& c = GetParam();
    Folder f;
    f.outside.write("precious", "do not touch");
    c.prepare(f);
    setDiagnosticSink([](const std::string&) {});
    Trace trace;
    {
        KeyValueStore store(f.data.path(), kFile, trace);
        // 9 differs from the 4 and 5 that some cases plant, so finding it on disk shows that this
        // write was saved.
        store.setInt("totalHint", 9);
        EXPECT_EQ(store.flush(), c.savedHints >= 0);
    }
    setDiagnosticSink(nullptr);
    if (c.savedHints >= 0) {
        EXPECT_EQ(f.data.read(kFile), std::string(kHeader) + "totalHint=" + std::to_string(c.savedHints) + "\n");
        struct stat st {};
        // lstat looks at the name itself; stat would follow a link left there and report the type
        // of its target.
        ASSERT_EQ(::lstat(f.data.file(kFile).c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode)) << "the saved store is a file of its own";
    }
    if (c.check) c.check(f);
}

INSTANTIATE_TEST_SUITE_P(Folders, StoreHostileFolderTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<HostileCase>& p) { return std::string(p.param.name); });

TEST(DurableFile, LeavesNoTemporaryAndRemovesOnlyStaleOnesOfOurs) {
    testing::TempFolder dir;
    // Each name misses the pattern in its own way: an extra letter, another base name, a suffix
    // unlike abcd1234, or no suffix at all.
    const std::string kept[] = {"settings.tmpx", "other.tmp", "settings.tmp-short", "settings"};
    for (const std::string& name : kept) dir.write(name, "keep");
    dir.write("settings.tmp", "stale");
    dir.write("settings.tmp-abcd1234", "stale");
    const auto files = StoreFiles::posix();
    removeStaleTemporaries(*files, dir.path(), "settings");
    std::string why;
    // "settings" already exists with "keep", so the write replaces it and the folder ends with
    // four names, not five.
    ASSERT_TRUE(writeFileDurably(*files, dir.path(), "settings", "new", &why)) << why;
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.path())) names.push_back(entry.path().filename().string());
    // The match is exact but in any order: directory order is unspecified, and a temporary left by
    // the write would be a fifth name.
    EXPECT_THAT(names, ::testing::UnorderedElementsAre("settings.tmpx", "other.tmp", "settings.tmp-short", "settings"));
    EXPECT_EQ(dir.read("settings"), "new");
}

}  // namespace
}  // namespace engine
