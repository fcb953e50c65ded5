// The store under a crash at every step: start-up (with the repair of a damaged file) and a flush are
// stopped after each file operation, with a write torn half way, on the real file system and on a
// disk that loses on a power cut what was not synced. The next start must find the old values or the
// new ones, never lose the original of a damaged file, and settle: a second start finds the same.
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/store.h"
#include "engine/testing/temp_folder.h"
#include "engine/trace.h"
#include "support/store_files_faults.h"

namespace engine {
namespace {

using Values = std::map<std::string, KeyValueStore::Value>;
using Files = std::map<std::string, std::string>;  // file name in the data folder -> bytes

const std::string kStore = "settings.store";
const std::string kHeader = "# veldmoor key-value store\n";

struct CrashCase {
    const char* name;
    Files before;
};

const CrashCase kCases[] = {
    {"NoStoreYet", {}},
    {"ValidStore", {{kStore, kHeader + "firststart=0\ntotalHint=57\n"}}},
    {"DamagedStore", {{kStore, kHeader + "totalHint=57\nnot an entry\n"}}},
    {"TornLastLine", {{kStore, kHeader + "firststart=0\ntotalHint=5"}}},
    {"ZeroBytes", {{kStore, ""}}},
    {"DamagedCopyTaken", {{kStore, "junk\ntotalHint=57\n"}, {kStore + ".damaged", "an older damaged store"}}},
    {"LeftoverTemporary", {{kStore, kHeader + "totalHint=57\n"}, {kStore + ".tmp", kHeader + "totalHint=1"}}},
};

enum class Disk { Real, Memory, MemoryPowerCut };

// One run of the app: start (loading, and repairing if need be), two writes, a flush.
void runApp(const std::string& folder, std::shared_ptr<StoreFiles> files) {
    Trace trace;
    KeyValueStore store(folder, kStore, trace, std::move(files));
    store.setInt("totalHint", store.getInt("totalHint", 3) + 1);
    store.setFloat("adScaleRatio", 1.25f);
    store.flush();
}

Values load(const std::string& folder, std::shared_ptr<StoreFiles> files, int* diagnostics) {
    int count = 0;
    setDiagnosticSink([&count](const std::string&) { ++count; });
    Trace trace;
    const KeyValueStore store(folder, kStore, trace, std::move(files));
    setDiagnosticSink(nullptr);
    if (diagnostics) *diagnostics = count;
    return store.values();
}

std::string describe(const Values& values) {
    std::string out = "{";
    for (const auto& [key, value] : values) {
        out += " " + key + "=";
        if (const int* i = std::get_if<int>(&value))
            out += std::to_string(*i);
        else
            out += "f:" + std::to_string(std::get<float>(value));
    }
    return out + " }";
}

// The files of one disk: prepared with a case's files, run until a stop, then looked at.
class TestDisk {
public:
    TestDisk(Disk kind, const Files& before) : kind_(kind) {
        if (kind == Disk::Real) {
            folder_ = temp_.file("data");
            real_ = StoreFiles::posix();
            if (!before.empty()) real_->makeFolder(folder_);
            for (const auto& [name, bytes] : before) real_->write(path(name), bytes);
        } else {
            folder_ = "data";
            memory_ = std::make_shared<testing::PowerCutFiles>();
            for (const auto& [name, bytes] : before) memory_->put(path(name), bytes);
        }
    }
    std::string path(const std::string& name) const { return folder_ + "/" + name; }
    const std::string& folder() const { return folder_; }
    std::shared_ptr<StoreFiles> files() const { return real_ ? real_ : std::static_pointer_cast<StoreFiles>(memory_); }
    void restart() {
        if (kind_ == Disk::MemoryPowerCut) memory_->powerCut();
    }
    // The bytes of every file in the folder.
    Files contents() const {
        Files out;
        if (memory_) {
            for (const auto& [path, bytes] : memory_->files()) out[path.substr(folder_.size() + 1)] = bytes;
            return out;
        }
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(folder_, ec)) {
            const std::string name = entry.path().filename().string();
            if (std::string bytes; !real_->read(path(name), bytes, SIZE_MAX)) out[name] = bytes;
        }
        return out;
    }

private:
    Disk kind_;
    testing::TempFolder temp_;
    std::string folder_;
    std::shared_ptr<StoreFiles> real_;
    std::shared_ptr<testing::PowerCutFiles> memory_;
};

// The values the app starts with and those it saves, from a run on a disk that never fails.
void expectedValues(const Files& before, Values& oldValues, Values& newValues, int& steps) {
    oldValues = load("data", TestDisk(Disk::Memory, before).files(), nullptr);
    TestDisk disk(Disk::Memory, before);
    auto counted = std::make_shared<testing::ScriptedFiles>(disk.files());
    setDiagnosticSink([](const std::string&) {});
    runApp(disk.folder(), counted);
    setDiagnosticSink(nullptr);
    steps = counted->steps();
    newValues = load(disk.folder(), disk.files(), nullptr);
}

bool isAside(const std::string& name) { return name.rfind(kStore + ".damaged", 0) == 0; }

TEST(StoreCrashTest, EveryStopLeavesTheOldOrTheNewValuesAndLosesNoOriginal) {
    int crashes = 0;
    int lost = 0;
    int totalSteps = 0;
    for (const CrashCase& c : kCases) {
        Values oldValues, newValues;
        int steps = 0;
        expectedValues(c.before, oldValues, newValues, steps);
        totalSteps += steps;
        // The original of a damaged store and earlier damaged copies must survive somewhere.
        std::vector<std::string> mustSurvive;
        for (const auto& [name, bytes] : c.before) {
            if (isAside(name)) mustSurvive.push_back(bytes);
            if (name != kStore) continue;
            int diagnostics = 0;
            TestDisk probe(Disk::Memory, {{kStore, bytes}});
            load(probe.folder(), probe.files(), &diagnostics);
            if (diagnostics > 0) mustSurvive.push_back(bytes);
        }

        for (Disk kind : {Disk::Real, Disk::Memory, Disk::MemoryPowerCut}) {
            for (int stop = 0; stop <= steps; ++stop) {
                for (bool torn : {false, true}) {
                    SCOPED_TRACE(std::string(c.name) + ", disk " + std::to_string(static_cast<int>(kind)) +
                                 ", stopped after step " + std::to_string(stop) + (torn ? ", next write torn" : ""));
                    TestDisk disk(kind, c.before);
                    auto stopping = std::make_shared<testing::ScriptedFiles>(disk.files());
                    stopping->stopAfter(stop, torn);
                    setDiagnosticSink([](const std::string&) {});
                    runApp(disk.folder(), stopping);
                    setDiagnosticSink(nullptr);
                    disk.restart();
                    ++crashes;

                    const Values first = load(disk.folder(), disk.files(), nullptr);
                    const bool kept = first == oldValues || first == newValues;
                    EXPECT_TRUE(kept) << "found " << describe(first) << ", old " << describe(oldValues) << ", new "
                                      << describe(newValues);
                    const Files after = disk.contents();
                    for (const std::string& bytes : mustSurvive) {
                        bool found = false;
                        for (const auto& [name, b] : after)
                            found = found || ((name == kStore || isAside(name)) && b == bytes);
                        EXPECT_TRUE(found) << "an original of " << bytes.size() << " bytes is gone";
                        if (!found) ++lost;
                    }
                    if (!kept) ++lost;
                    int diagnostics = 0;
                    EXPECT_EQ(load(disk.folder(), disk.files(), &diagnostics), first);
                    EXPECT_EQ(diagnostics, 0) << "the second start still finds damage";
                }
            }
        }
    }
    std::printf("store crash points: %d steps over %zu cases, %d stops (3 disks x with and without a torn "
                "write), lost %d\n",
                totalSteps, std::size(kCases), crashes, lost);
}

}  // namespace
}  // namespace engine
