// Feeds arbitrary bytes to the key-value store as its file. Loading, reading, writing and flushing
// must never crash; whatever the store kept must be flushed, and load back unchanged, from a file
// that is no longer damaged.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <variant>

#include "engine/log.h"
#include "engine/store.h"
#include "engine/testing/temp_folder.h"
#include "engine/trace.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kStoreFile = "settings.store";

// One folder for the whole run (removed at exit), emptied before each input.
const engine::testing::TempFolder& scratchFolder() {
    static const engine::testing::TempFolder folder;
    if (folder.path().empty()) {
        std::fprintf(stderr, "cannot make a scratch folder for the store\n");
        std::abort();
    }
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder.path(), ec)) fs::remove_all(entry.path(), ec);
    return folder;
}

using Values = std::map<std::string, engine::KeyValueStore::Value>;

// Equal values of equal types; every NaN counts as the same value (its payload need not survive).
bool same(const engine::KeyValueStore::Value& a, const engine::KeyValueStore::Value& b) {
    if (a.index() != b.index()) return false;
    if (const int* i = std::get_if<int>(&a)) return *i == std::get<int>(b);
    const float x = std::get<float>(a);
    const float y = std::get<float>(b);
    if (std::isnan(x) || std::isnan(y)) return std::isnan(x) && std::isnan(y);
    return x == y && std::signbit(x) == std::signbit(y);
}

bool same(const Values& a, const Values& b) {
    if (a.size() != b.size()) return false;
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
        if (i->first != j->first || !same(i->second, j->second)) return false;
    return true;
}

void require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "store fuzz: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const engine::testing::TempFolder& folder = scratchFolder();
    const std::string file = folder.path() + "/" + kStoreFile;
    if (std::FILE* f = std::fopen(file.c_str(), "wb")) {
        if (size > 0) std::fwrite(data, 1, size, f);
        std::fclose(f);
    }

    int diagnostics = 0;
    engine::setDiagnosticSink([&diagnostics](const std::string&) { ++diagnostics; });
    engine::Trace trace;
    Values flushed;
    {
        engine::KeyValueStore store(folder.path(), kStoreFile, trace);
        require(diagnostics <= 1, "one damaged file gave more than one diagnostic");
        // The game's reads: an absent key gives its default.
        for (const char* key : {"totalHint", "lastFree", "freeCount", "firststart"}) {
            const int value = store.getInt(key, 3);
            if (store.values().count(key) == 0) require(value == 3, "an absent key did not read as its default");
        }
        (void)store.getFloat("adScaleRatio", 1.0f);
        // The game's writes, then a flush, which must work in a folder of our own.
        store.setInt("totalHint", store.getInt("totalHint", 3) - 1);
        store.setFloat("adScaleRatio", 1.25f);
        store.setInt("firststart", 0);
        require(store.getInt("firststart", 1) == 0, "a write did not change the value at once");
        require(store.flush(), "the flush failed");
        flushed = store.values();
    }
    require(!fs::exists(file + ".tmp"), "the flush left its temporary file");

    diagnostics = 0;
    {
        const engine::KeyValueStore again(folder.path(), kStoreFile, trace);
        require(diagnostics == 0, "the flushed file loads as damaged");
        require(same(again.values(), flushed), "the flushed file loads other values");
    }
    engine::setDiagnosticSink(nullptr);
    return 0;
}
