// Feeds arbitrary bytes to the key-value store as its file, kept in memory. Loading, reading, writing
// and flushing must never crash; whatever the store kept must be flushed, and load back unchanged,
// from a file that is no longer damaged.
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>

#include "engine/log.h"
#include "engine/store.h"
#include "engine/trace.h"
#include "fuzz_support.h"

namespace {

using fuzzing::require;

constexpr const char* kStoreFile = "settings.store";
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string folder = "data";
    const std::string file = folder + "/" + kStoreFile;
    auto files = std::make_shared<engine::MemoryStoreFiles>();
    files->files[file] = std::string(reinterpret_cast<const char*>(data), size);

    int diagnostics = 0;
    engine::setDiagnosticSink([&diagnostics](const std::string&) { ++diagnostics; });
    engine::Trace trace;
    Values flushed;
    {
        engine::KeyValueStore store(folder, kStoreFile, trace, files);
        require(diagnostics <= 1, "one damaged file gave more than one diagnostic");
        if (diagnostics == 1)
            require(files->files.count(file + ".damaged") == 1, "a damaged file was not copied aside");
        // The game's reads: an absent key gives its default.
        for (const char* key : {"totalHint", "lastFree", "freeCount", "firststart"}) {
            const int value = store.getInt(key, 3);
            if (store.values().count(key) == 0) require(value == 3, "an absent key did not read as its default");
        }
        (void)store.getFloat("adScaleRatio", 1.0f);
        // The game's writes, then a flush, which must work. A stored count may be INT_MIN (or a
        // float such as -inf, read as INT_MIN), so one less is taken only above it.
        const int hints = store.getInt("totalHint", 3);
        store.setInt("totalHint", hints > INT_MIN ? hints - 1 : hints);
        store.setFloat("adScaleRatio", 1.25f);
        store.setInt("firststart", 0);
        require(store.getInt("firststart", 1) == 0, "a write did not change the value at once");
        require(store.flush(), "the flush failed");
        flushed = store.values();
    }
    require(files->files.count(file + ".tmp") == 0, "the flush left its temporary file");

    diagnostics = 0;
    {
        const engine::KeyValueStore again(folder, kStoreFile, trace, files);
        require(diagnostics == 0, "the flushed file loads as damaged");
        require(same(again.values(), flushed), "the flushed file loads other values");
    }
    engine::setDiagnosticSink(nullptr);
    return 0;
}
