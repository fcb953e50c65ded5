/*
 * Runs the key-value store against real files in a temporary folder: typed values, saving and
 * reopening, a save that fails at each step, damaged input, and the limits on file size and kept
 * copies. Many tests open a store, change it, flush it, and then open a second store on the same
 * folder to see what the next start would read. The shared fixture collects the diagnostics, so a
 * test can check the number of messages as well as the values. Failures such as a full disk or a
 * refused read come from wrappers around the file operations that are handed to the store, so they
 * do not depend on the machine or the user.
 */
#include "engine/store.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstring>
#include <filesystem>
#include <limits>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/testing/temp_folder.h"
#include "engine/trace.h"
#include "support/store_files_faults.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::SizeIs;

constexpr const char* kFile = "settings.store";

// GoogleTest builds a new fixture for each test, so folder, trace and diagnostics start fresh and
// no test sees another's files.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink holds a pointer to this fixture, so it must be taken away again before the
        // fixture is destroyed. TearDown does that, after the stores local to the test body are
        // gone.
        setDiagnosticSink([this](const std::string& line) { diagnostics.push_back(line); });
    }
    void TearDown() override { setDiagnosticSink(nullptr); }

    // The store is built directly in the caller's variable, without a copy or move. Tests pass
    // their own file operations here to make chosen steps fail.
    KeyValueStore open(std::shared_ptr<StoreFiles> files = nullptr) {
        return KeyValueStore(dir.path(), kFile, trace, files);
    }
    std::string storeFile() const { return dir.read(kFile); }

    testing::TempFolder dir;
    Trace trace;
    std::vector<std::string> diagnostics;
};

TEST_F(StoreTest, AbsentKeysReadTheirDefaults) {
    KeyValueStore store = open();
    EXPECT_EQ(store.getInt("totalHint", 3), 3);
    EXPECT_EQ(store.getFloat("adScaleRatio", 1.5f), 1.5f);
    // Asking for a key with a default must not add the key.
    EXPECT_TRUE(store.values().empty());
    // A store file that does not exist yet is a normal first start and gives no message.
    EXPECT_TRUE(diagnostics.empty());
}

TEST_F(StoreTest, WritesShowAtOnceAndConvertBetweenIntAndFloat) {
    KeyValueStore store = open();
    store.setInt("totalHint", 7);
    store.setFloat("adScaleRatio", 2.75f);
    store.setFloat("huge", 1e20f);
    EXPECT_EQ(store.getInt("totalHint", 0), 7);
    EXPECT_EQ(store.getFloat("totalHint", 0), 7.0f);
    // 2.75 reads as 2: the fraction is dropped, not rounded to 3.
    EXPECT_EQ(store.getInt("adScaleRatio", 0), 2);
    EXPECT_EQ(store.getInt("huge", 0), INT_MAX);  // clamped, not undefined
    store.setInt("adScaleRatio", 4);              // a key takes the type of its latest write
    EXPECT_EQ(store.getFloat("adScaleRatio", 0), 4.0f);
}

TEST_F(StoreTest, ValuesSurviveANewStoreAfterFlush) {
    {
        KeyValueStore store = open();
        store.setInt("min", INT_MIN);
        store.setInt("max", INT_MAX);
        // The checks below use exact equality, so the text in the file needs enough digits to give
        // back the same float. 0.1f has no exact decimal short form in binary, and the tiny and
        // negative values sit at the ends of the normal float range.
        store.setFloat("tenth", 0.1f);
        store.setFloat("tiny", 1.17549435e-38f);
        store.setFloat("whole", 1.0f);
        store.setFloat("negative", -3.40282347e38f);
        // Fatal on purpose: without a saved file the checks on the reopened store would say
        // nothing.
        ASSERT_TRUE(store.flush());
    }
    KeyValueStore reopened = open();
    EXPECT_EQ(reopened.getInt("min", 0), INT_MIN);
    EXPECT_EQ(reopened.getInt("max", 0), INT_MAX);
    EXPECT_EQ(reopened.getFloat("tenth", 0), 0.1f);
    EXPECT_EQ(reopened.getFloat("tiny", 0), 1.17549435e-38f);
    EXPECT_EQ(reopened.getFloat("negative", 0), -3.40282347e38f);
    // The type survives too: a float that happens to be whole stays a float.
    EXPECT_TRUE(std::holds_alternative<float>(reopened.values().at("whole")));
    EXPECT_TRUE(std::holds_alternative<int>(reopened.values().at("max")));
    EXPECT_TRUE(diagnostics.empty());
}

TEST_F(StoreTest, FlushCreatesTheFolder) {
    // Neither "a" nor "a/b" exists, so flush has to create both levels.
    const std::string nested = dir.file("a/b");
    KeyValueStore store(nested, kFile, trace);
    store.setInt("totalHint", 2);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(KeyValueStore(nested, kFile, trace).getInt("totalHint", 0), 2);
}

TEST_F(StoreTest, WritesAndFlushesAreTraced) {
    std::vector<std::string> lines;
    // The observer refers to the local vector, so the vector is declared before the store and
    // outlives it.
    trace.setObserver(
        [&](TraceCategory c, const std::string& line) { lines.push_back(std::string(Trace::name(c)) + ": " + line); });
    KeyValueStore store = open();
    store.setInt("totalHint", 2);
    store.setFloat("adScaleRatio", 1.0f);
    store.setFloat("adScaleRatio", 0.85f);
    store.flush();
    // The exact list also shows that opening a store traces nothing and that a second write to the
    // same key gets its own line. Floats appear in short form: 0.85, not the longer digits of the
    // nearest float.
    EXPECT_THAT(lines, ElementsAre("store: set totalHint 2", "store: set adScaleRatio 1",
                                   "store: set adScaleRatio 0.85", "store: flush"));
}

TEST_F(StoreTest, KeysThatWouldBreakTheFileAreRefused) {
    KeyValueStore store = open();
    // Each key would be misread on the next start: "a=b" would be saved as "a=b=1" and split at
    // the wrong place, a line break would make two lines, and '#' would turn the entry into a
    // comment.
    for (const char* key : {"", "a=b", "two\nlines", "#comment"}) EXPECT_FALSE(store.setInt(key, 1)) << key;
    EXPECT_TRUE(store.values().empty());
    // One message for each of the four refused keys.
    EXPECT_THAT(diagnostics, SizeIs(4));
}

TEST_F(StoreTest, FloatsThatAreNotFiniteAreRefusedAndTheFileStaysReadable) {
    KeyValueStore store = open();
    ASSERT_TRUE(store.setFloat("adScaleRatio", 0.85f));
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                      -std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(store.setFloat("adScaleRatio", bad));
        // Tried on a key with a value and on a new one: the first must keep 0.85, the second must
        // not come into being.
        EXPECT_FALSE(store.setFloat("fresh", bad));
        EXPECT_EQ(store.getFloat("adScaleRatio", 0), 0.85f);
    }
    EXPECT_FALSE(store.values().contains("fresh"));
    // Three bad values on two keys give six refusals, each with its own message.
    EXPECT_THAT(diagnostics, SizeIs(6));
    ASSERT_TRUE(store.flush());
    // The next start reads the file as whole: nothing damaged, nothing set aside.
    diagnostics.clear();
    KeyValueStore reopened = open();
    EXPECT_EQ(reopened.getFloat("adScaleRatio", 0), 0.85f);
    EXPECT_TRUE(diagnostics.empty());
}

// ---- flush failing at each step ----

enum class Step { Write, TornWrite, SyncFile, Rename, SyncFolder };

// A save writes a temporary file, syncs it, renames it over the store and then syncs the folder.
// Until the rename the old file is still at the store's name; after it the new one is, even if a
// later step fails.
struct FlushFailure {
    const char* name;
    Step step;
    bool newFileInPlace;  // only a failure after the rename leaves the new file
};

// Takes the parameter through WithParamInterface because StoreTest already derives from
// ::testing::Test; TestWithParam would bring in that base a second time.
class StoreFlushFailureTest : public StoreTest, public ::testing::WithParamInterface<FlushFailure> {};

TEST_P(StoreFlushFailureTest, LeavesTheOldFileOrTheNewOneAndReportsFalse) {
    {
        KeyValueStore store = open();
        store.setInt("totalHint", 1);
        ASSERT_TRUE(store.flush());
    }
    // Taken after a good save, so the comparison below can show that not one byte changed.
    const std::string oldBytes = storeFile();

    auto files = std::make_shared<testing::ScriptedFiles>(StoreFiles::posix());
    switch (GetParam().step) {
        case Step::Write: files->failEvery(testing::FileOp::Write); break;
        // Half the bytes reach the temporary file before the disk fills up.
        case Step::TornWrite: files->failEvery(testing::FileOp::Write, true); break;
        case Step::SyncFile: files->failEvery(testing::FileOp::Sync); break;
        case Step::Rename: files->failEvery(testing::FileOp::Rename); break;
        // The rename has already happened, so the new values can be read, yet flush reports false
        // because the new name is not known to be on disk.
        case Step::SyncFolder: files->failEvery(testing::FileOp::SyncFolder); break;
    }
    // The fault is already set when the store opens. Reading an undamaged file needs none of the
    // failing steps, so the only message expected below comes from flush.
    KeyValueStore store = open(files);
    store.setInt("totalHint", 2);
    store.setInt("freeCount", 3);
    EXPECT_FALSE(store.flush());
    EXPECT_THAT(diagnostics, ElementsAre(HasSubstr("cannot save the store")));
    EXPECT_EQ(store.getInt("totalHint", 0), 2) << "the values in memory stay";
    // Lists through fresh file operations, not the failing wrapper, to see what is really in the
    // folder.
    for (const std::string& name : StoreFiles::posix()->list(dir.path()))
        EXPECT_EQ(name.find(".tmp"), std::string::npos) << "a temporary file is left: " << name;

    KeyValueStore reopened = open();
    if (GetParam().newFileInPlace) {
        EXPECT_EQ(reopened.getInt("totalHint", 0), 2);
        EXPECT_EQ(reopened.getInt("freeCount", 0), 3);
    } else {
        EXPECT_EQ(storeFile(), oldBytes);
        EXPECT_EQ(reopened.getInt("totalHint", 0), 1);
    }
    // Still the one message from the failed flush: reopening added none.
    EXPECT_THAT(diagnostics, SizeIs(1)) << "the file left behind is not damaged";
}

INSTANTIATE_TEST_SUITE_P(Steps, StoreFlushFailureTest,
                         ::testing::Values(FlushFailure{"Write", Step::Write, false},
                                           FlushFailure{"TornWrite", Step::TornWrite, false},
                                           FlushFailure{"SyncFile", Step::SyncFile, false},
                                           FlushFailure{"Rename", Step::Rename, false},
                                           FlushFailure{"SyncFolder", Step::SyncFolder, true}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// ---- damaged files ----

struct DamagedFile {
    const char* name;
    // A std::string, not a C string, because the bytes may include a NUL.
    std::string bytes;
    // Compared with the whole map, so an extra entry fails the test just as a missing one does.
    std::map<std::string, KeyValueStore::Value> kept;
};

// GoogleTest uses this to print the case's name in failures instead of raw binary bytes.
void PrintTo(const DamagedFile& file, std::ostream* out) { *out << file.name; }

class StoreDamagedFileTest : public StoreTest, public ::testing::WithParamInterface<DamagedFile> {};

TEST_P(StoreDamagedFileTest, KeepsWhatParsesAndSetsTheOriginalAside) {
    const std::string aside = std::string(kFile) + ".damaged";
    dir.write(kFile, GetParam().bytes);
    {
        KeyValueStore store = open();
        EXPECT_EQ(store.values(), GetParam().kept);
        // Fatal, because the next line reads diagnostics[0].
        ASSERT_THAT(diagnostics, ElementsAre(HasSubstr("damaged")));
        EXPECT_THAT(diagnostics[0], HasSubstr(aside));
    }
    EXPECT_TRUE(dir.exists(aside));
    // The copy holds the original bytes, including the lines that did not parse.
    EXPECT_EQ(dir.read(aside), GetParam().bytes);
    // The kept entries were written back, so they are there on the next start even without a flush.
    KeyValueStore reopened = open();
    EXPECT_EQ(reopened.values(), GetParam().kept);
    // The repair left a clean file, so the second start adds no message.
    EXPECT_THAT(diagnostics, SizeIs(1));
}

using Kept = std::map<std::string, KeyValueStore::Value>;

// A bad line costs only itself; the good lines around it are kept. The length 7 in BinaryJunk is
// needed because the literal holds a NUL that would otherwise end the string. In HugeNumbers,
// -2147483649 is one below the smallest int and is dropped, not clamped as getInt does with a
// large float. With duplicate keys the later line wins, so 9 is kept, but the file still counts as
// damaged. An empty file counts as damaged too, although it has no entries to lose.
INSTANTIATE_TEST_SUITE_P(
    Files, StoreDamagedFileTest,
    ::testing::Values(DamagedFile{"BinaryJunk", std::string("\x89\0\xff\xfe=\x01\n", 7) + "totalHint=4\n\x7f\x80=f:\n",
                                  Kept{{"totalHint", 4}}},
                      DamagedFile{"HalfLastLine", "totalHint=5\nfreeCou", Kept{{"totalHint", 5}}},
                      // "totalHint=57" cut short by a crash reads as a torn write, not as 5.
                      DamagedFile{"LastLineWithoutLineEnd", "firststart=0\ntotalHint=5", Kept{{"firststart", 0}}},
                      DamagedFile{"ZeroBytes", "", Kept{}},
                      DamagedFile{"HugeNumbers",
                                  "totalHint=99999999999\nlastFree=-2147483649\nratio=f:1e999\nfreeCount=2\n",
                                  Kept{{"freeCount", 2}}},
                      DamagedFile{"NotFinite", "adScaleRatio=f:nan\nratio=f:-inf\nhex=0x10\nspelt=f:1,5\nfreeCount=2\n",
                                  Kept{{"freeCount", 2}}},
                      DamagedFile{"MissingEquals", "totalHint 3\nfirststart=0\n", Kept{{"firststart", 0}}},
                      DamagedFile{"NotANumber", "totalHint=three\nfreeCount=2x\nratio=f:\nlastFree=\nfirststart=1\n",
                                  Kept{{"firststart", 1}}},
                      DamagedFile{"DuplicateKeys", "totalHint=1\ntotalHint=9\n", Kept{{"totalHint", 9}}},
                      DamagedFile{"NothingParses", std::string(300, '\xff'), Kept{}}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(StoreTest, AHandEditedFileWithSpacesAndCommentsIsNotDamage) {
    // Covers what an editor may leave: another first line than the usual header, a blank line,
    // spaces around key and value, and a carriage return before the line break.
    dir.write(kFile, "# saved by hand\n\n totalHint = 8 \r\nadScaleRatio = f:0.5\n");
    KeyValueStore store = open();
    EXPECT_EQ(store.getInt("totalHint", 0), 8);
    EXPECT_EQ(store.getFloat("adScaleRatio", 0), 0.5f);
    EXPECT_TRUE(diagnostics.empty());
}

TEST_F(StoreTest, AnEarlierDamagedCopyIsNotOverwritten) {
    const std::string aside = std::string(kFile) + ".damaged";
    dir.write(aside, "first");
    // "second" has no '=' and no line end, so this start has to repair. With .damaged taken, the
    // copy goes to .damaged.1.
    dir.write(kFile, "second");
    KeyValueStore store = open();
    EXPECT_EQ(dir.read(aside), "first");
    EXPECT_EQ(dir.read(aside + ".1"), "second");
}

TEST_F(StoreTest, AnUnreadableFolderGivesDefaultsAndAFailedFlush) {
    // A plain file stands where the folder should be, so the store's path cannot be opened.
    dir.write("not-a-folder", "x");
    KeyValueStore store(dir.file("not-a-folder"), kFile, trace);
    EXPECT_EQ(store.getInt("totalHint", 3), 3);
    store.setInt("totalHint", 4);
    EXPECT_FALSE(store.flush());
    // One message in all: the start reports the failed read, and the failed flush does not add a
    // second.
    EXPECT_THAT(diagnostics, ElementsAre(HasSubstr("cannot read the store")));
    EXPECT_EQ(dir.read("not-a-folder"), "x");
}

TEST_F(StoreTest, WithoutAFileNameNothingIsReadOrWritten) {
    // A readable store sits at the usual name, so getting the default 3 and not 8 shows that it
    // was not picked up.
    dir.write(kFile, "totalHint=8\n");
    KeyValueStore store(dir.path(), "", trace);
    EXPECT_EQ(store.getInt("totalHint", 3), 3);
    store.setInt("totalHint", 4);
    EXPECT_EQ(store.getInt("totalHint", 3), 4) << "values still live in memory";
    EXPECT_FALSE(store.flush());
    EXPECT_THAT(diagnostics, ElementsAre(HasSubstr("no file name")));
    EXPECT_EQ(dir.read(kFile), "totalHint=8\n");
}

// A store that exists but cannot be read (no read permission, which root would not notice, so the
// refusal comes from the file operations) is never written over: the game plays on with the
// defaults, and the next start that can read it finds it as it was.
TEST_F(StoreTest, AStoreThatCannotBeReadIsNeverWrittenOver) {
    const std::string saved = "# veldmoor key-value store\ntotalHint=57\n";
    dir.write(kFile, saved);
    auto files = std::make_shared<testing::UnreadableFiles>(StoreFiles::posix(), dir.file(kFile));
    {
        KeyValueStore store = open(files);
        EXPECT_EQ(store.getInt("totalHint", 3), 3);
        store.setInt("totalHint", 4);
        store.setFloat("adScaleRatio", 1.0f);
        EXPECT_EQ(store.getInt("totalHint", 3), 4) << "writes still change the values in memory";
        EXPECT_FALSE(store.flush());
        // A second flush fails like the first and stays silent, as the single message checked
        // below shows.
        EXPECT_FALSE(store.flush());
        EXPECT_THAT(diagnostics, ElementsAre(HasSubstr("cannot read the store")));
        EXPECT_THAT(diagnostics[0], HasSubstr("Permission denied"));
    }
    // The streamed text is evaluated only when the check fails, so front() is not called when the
    // count is 0.
    EXPECT_EQ(files->steps(), 0) << files->log().front();
    EXPECT_EQ(storeFile(), saved);
    // Opened with the ordinary file operations, the store gives its saved 57, not the 4 set in
    // memory.
    EXPECT_EQ(open().getInt("totalHint", 3), 57);
}

// A damaged store whose original cannot be copied aside (a full disk) is left as it is: repairing it
// would lose the lines that did not parse.
TEST_F(StoreTest, ADamagedStoreThatCannotBeCopiedAsideIsLeftAsItIs) {
    const std::string damaged = "# veldmoor key-value store\ntotalHint=57\nnot an entry\n";
    dir.write(kFile, damaged);
    auto files = std::make_shared<testing::ScriptedFiles>(StoreFiles::posix());
    // With writes failing, the copy of the original cannot be made, and the repair depends on that
    // copy.
    files->failEvery(testing::FileOp::Write);
    KeyValueStore store = open(files);
    EXPECT_EQ(store.getInt("totalHint", 3), 57) << "what parses is still used";
    store.setInt("totalHint", 58);
    // 58 stays in memory only: saving it would replace the one file that still holds "not an
    // entry".
    EXPECT_FALSE(store.flush());
    EXPECT_THAT(diagnostics, ElementsAre(HasSubstr("could not be copied aside")));
    EXPECT_EQ(storeFile(), damaged);
    // No partly written copy may stay behind, or it could pass for the original.
    EXPECT_FALSE(dir.exists(std::string(kFile) + ".damaged"));
}

// ---- damaged copies ----

// A folder that can be entered but not listed (mode 0311, which root would not notice): the copies
// are there, only the listing misses them.
class UnlistedFiles : public testing::ScriptedFiles {
public:
    UnlistedFiles() : ScriptedFiles(StoreFiles::posix()) {}
    // Looks just like an empty folder, with no error to warn the store. The other operations still
    // reach the real files.
    std::vector<std::string> list(const std::string&) override { return {}; }
};

TEST_F(StoreTest, ARepairInAFolderThatCannotBeListedKeepsEveryEarlierCopy) {
    const std::string aside = std::string(kFile) + ".damaged";
    dir.write(aside, "first");
    dir.write(aside + ".1", "second");
    dir.write(kFile, "totalHint=5\nthird");
    // The listing suggests that .damaged is free, so the store can find that it and .1 are taken
    // only when it tries the names themselves. The copy has to end up at .2.
    KeyValueStore store = open(std::make_shared<UnlistedFiles>());
    EXPECT_EQ(store.getInt("totalHint", 0), 5);
    EXPECT_THAT(diagnostics, ElementsAre(HasSubstr("the original is kept as " + dir.file(aside + ".2"))));
    EXPECT_EQ(dir.read(aside), "first");
    EXPECT_EQ(dir.read(aside + ".1"), "second");
    EXPECT_EQ(dir.read(aside + ".2"), "totalHint=5\nthird");
    // Once the original is kept and the repair is done, saving works as usual.
    EXPECT_TRUE(store.flush());
}

// A copy planted at the largest number a copy may have: the next repairs still find names, and
// the planted copy stays.
TEST_F(StoreTest, ACopyAtTheLargestNumberDoesNotStopRepairs) {
    const std::string planted = std::string(kFile) + ".damaged.4611686018427387903";
    dir.write(std::string(kFile) + ".damaged", "zero");
    dir.write(planted, "planted");
    for (int start = 1; start <= 3; ++start) {
        SCOPED_TRACE(start);
        diagnostics.clear();
        // The last line has no line end, so each round starts with a damaged store and needs a new
        // copy.
        dir.write(kFile, "totalHint=" + std::to_string(start) + "\ntorn");
        KeyValueStore store = open();
        EXPECT_THAT(diagnostics, ElementsAre(HasSubstr("the original is kept as")));
        store.setInt("freeCount", start);
        EXPECT_TRUE(store.flush());
        EXPECT_EQ(open().getInt("freeCount", 0), start);
    }
    EXPECT_EQ(dir.read(planted), "planted");
    EXPECT_EQ(dir.read(std::string(kFile) + ".damaged"), "zero");
    // The three rounds take .1, .2 and .3: numbering does not go on from the planted copy, which
    // has no number after it. With five copies in all, the limit of ten removes none.
    EXPECT_EQ(dir.read(std::string(kFile) + ".damaged.3"), "totalHint=3\ntorn");
}

// A run that died between a repair and its pruning leaves one copy too many: the next start prunes.
TEST_F(StoreTest, EveryStartKeepsOnlyTheNewestTenCopies) {
    const std::string aside = std::string(kFile) + ".damaged";
    dir.write(aside, "0");
    // Together with the bare .damaged, which counts as number 0 and the oldest, this makes twelve
    // copies.
    for (int n = 1; n <= 11; ++n) dir.write(aside + "." + std::to_string(n), std::to_string(n));
    // The store itself is undamaged, so the start makes no new copy and has only the pruning to
    // do.
    dir.write(kFile, "# veldmoor key-value store\ntotalHint=4\n");
    KeyValueStore store = open();
    EXPECT_EQ(store.getInt("totalHint", 0), 4);
    EXPECT_TRUE(diagnostics.empty());
    for (int n = 0; n <= 11; ++n) {
        const std::string name = n == 0 ? aside : aside + "." + std::to_string(n);
        // Numbers 0 and 1 go, and 2 to 11 are the ten that stay.
        EXPECT_EQ(dir.exists(name), n >= 2) << name;
    }
}

// ---- the size limit ----

// The file is read up to 1 MB: a file of exactly that is read, and a flush never writes more.
TEST_F(StoreTest, NeverWritesAFileLargerThanItReads) {
    constexpr std::size_t kLimit = 1 << 20;
    const std::string header = "# veldmoor key-value store\n";
    // Sized so that the saved file meets the limit exactly: 27 bytes of header, 1,048,546 of key
    // and 3 for "=1" and the line break make 1,048,576.
    const std::string longKey(kLimit - header.size() - std::strlen("=1\n"), 'k');
    {
        KeyValueStore store = open();
        store.setInt(longKey, 1);
        ASSERT_TRUE(store.flush());
    }
    ASSERT_EQ(storeFile().size(), kLimit);
    const std::string atTheLimit = storeFile();
    {
        KeyValueStore store = open();
        EXPECT_EQ(store.getInt(longKey, 0), 1) << "a store of exactly 1 MB is read";
        EXPECT_TRUE(diagnostics.empty());
        // Adds the 12 bytes of "totalHint=9" and its line break, which takes the file past the
        // limit. If flush wrote it, the next start would set the whole store aside as too large.
        store.setInt("totalHint", 9);
        EXPECT_FALSE(store.flush());
        EXPECT_THAT(diagnostics, ElementsAre(HasSubstr("larger than 1 MB")));
    }
    // The refused flush leaves the earlier file as it was, so the long key is still there on the
    // next start.
    EXPECT_EQ(storeFile(), atTheLimit);
    diagnostics.clear();
    KeyValueStore reopened = open();
    EXPECT_EQ(reopened.getInt(longKey, 0), 1);
    EXPECT_TRUE(diagnostics.empty());
}

// ---- what is at the store's name ----

// A FIFO at the store's name, with nobody writing to it: the start goes on at once (a child that
// does not end within seconds has hung on it).
TEST_F(StoreTest, AFifoAtTheStoresNameDoesNotHangTheStart) {
    ASSERT_EQ(::mkfifo(dir.file(kFile).c_str(), 0644), 0);
    // Opening a FIFO to read normally blocks until someone opens it to write. The store is
    // therefore opened in a child process, which the parent can stop if it hangs.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        setDiagnosticSink([](const std::string&) {});
        KeyValueStore store(dir.path(), kFile, trace);
        // _Exit skips destructors and exit handlers, so the child neither removes the temporary
        // folder the parent still uses nor reports test results of its own. Exit code 0 means that
        // flush refused to save.
        std::_Exit(store.flush() ? 1 : 0);  // never written over
    }
    int status = 0;
    pid_t ended = 0;
    // At most 200 waits of 50 ms, about ten seconds. With WNOHANG, waitpid returns 0 at once while
    // the child is still running.
    for (int tries = 0; tries < 200 && ended == 0; ++tries) {
        ended = ::waitpid(child, &status, WNOHANG);
        if (ended == 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (ended == 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        // The child is killed and waited for first, because FAIL returns from the test at once.
        FAIL() << "the start hung on the FIFO";
    }
    // The exit code has meaning only after a normal exit, so a child ended by a signal fails here
    // too.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
}  // namespace engine
