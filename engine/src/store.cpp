// The key-value store and its file, "<folder>/<file name>" (the game names the file).
//
// The file is text, one entry a line, keys in sorted order:
//
//   # veldmoor key-value store
//   firststart=0
//   adScaleRatio=f:1.25
//
// An int is written as a decimal integer; a float is marked "f:" and written with nine significant
// digits, which round-trips every float. Lines starting with "#" and empty lines are ignored; spaces
// around keys and values are allowed. A key is non-empty, has no "=" and no control characters, and
// does not start with "#".
//
// Anything else in the file is damage: a line that does not parse (no "=", junk, a number out of
// range), a key given twice (the last one wins), a last line cut short of its line end (dropped: it is
// a torn write), or a file of no bytes at all. The lines that parse are kept, the original is copied
// aside to "<file name>.damaged" (then ".damaged.1", ".damaged.2", ..., each newer than the last),
// the kept entries replace it in one rename, and one diagnostic says so. The newest ten copies are
// kept, older ones removed, so repairs never run out of names. A file larger than 1 MB is damage
// too: it is moved aside unread and the defaults are used.
//
// Stale temporary files of an earlier run that died mid-flush are removed at the start. A store that
// is a link is read through it (a player may keep the file elsewhere), but a flush puts a file of its
// own in the link's place: nothing is ever written through a link.
//
// A file that exists but cannot be read, or a damaged one that cannot be copied aside, is never
// written over: the game plays on with what it has in memory and flushes report false.
#include "engine/store.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <string_view>
#include <vector>

#include "engine/durable_file.h"
#include "engine/file_read.h"
#include "engine/log.h"
#include "engine/number_text.h"
#include "engine/trace.h"

namespace engine {
namespace {

constexpr const char* kHeader = "# veldmoor key-value store\n";
constexpr const char* kFloatMark = "f:";

std::string_view trim(std::string_view s) {
    const char* space = " \t\r";
    const auto first = s.find_first_not_of(space);
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(space);
    return s.substr(first, last - first + 1);
}

bool validKey(std::string_view key) {
    if (key.empty() || key.front() == '#') return false;
    for (const char c : key) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '=' || u < 0x20 || u == 0x7f) return false;
    }
    return trim(key).size() == key.size();
}

bool parseInt(const std::string& text, int& out) {
    const std::optional<std::int64_t> v = parseInteger(text);
    if (!v || *v < INT_MIN || *v > INT_MAX) return false;
    out = static_cast<int>(*v);
    return true;
}

// Written as "%.9g" of a float, so it reads back exactly; infinities and NaN are damage.
bool parseFloat(const std::string& text, float& out) {
    constexpr double kLargestWritten = 3.40282347e+38;  // the largest float as "%.9g" writes it
    const std::optional<double> v = parseDecimal(text);
    if (!v || std::fabs(*v) > kLargestWritten) return false;
    const double largest = std::numeric_limits<float>::max();
    out = static_cast<float>(std::clamp(*v, -largest, largest));
    return true;
}

bool parseEntry(std::string_view line, std::string& key, KeyValueStore::Value& value) {
    const auto eq = line.find('=');
    if (eq == std::string_view::npos) return false;
    key = std::string(trim(line.substr(0, eq)));
    if (!validKey(key)) return false;
    const std::string_view text = trim(line.substr(eq + 1));
    if (text.substr(0, 2) == kFloatMark) {
        float f = 0;
        if (!parseFloat(std::string(text.substr(2)), f)) return false;
        value = f;
        return true;
    }
    int i = 0;
    if (!parseInt(std::string(text), i)) return false;
    value = i;
    return true;
}

std::string formatFloat(float v, const char* format) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, format, static_cast<double>(v));
    return buffer;
}

std::string serialize(const std::map<std::string, KeyValueStore::Value>& values) {
    std::string out = kHeader;
    for (const auto& [key, value] : values) {
        out += key;
        out += '=';
        if (const int* i = std::get_if<int>(&value)) {
            out += std::to_string(*i);
        } else {
            out += kFloatMark + formatFloat(std::get<float>(value), "%.9g");
        }
        out += '\n';
    }
    return out;
}

// A float read as an int is truncated toward zero, clamped to the int range; NaN has no int.
int toInt(float v, int fallback) {
    if (std::isnan(v)) return fallback;
    if (v >= 2147483648.0f) return INT_MAX;
    if (v <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(v);
}

std::string reasonSuffix(std::error_code error) { return error ? " (" + error.message() + ")" : std::string(); }

std::string folderOf(const std::string& folder) { return folder.empty() ? "." : folder; }

constexpr std::size_t kLargestStore = 1 << 20;  // a store of a few keys is a few hundred bytes
constexpr int kDamagedCopiesKept = 10;

// The number of a damaged copy's name: ".damaged" is 0, ".damaged.N" is N; -1 for other names.
long long asideNumber(const std::string& name, const std::string& base) {
    if (name == base) return 0;
    if (name.rfind(base + ".", 0) != 0) return -1;
    const std::optional<std::uint64_t> n = parseUnsigned(std::string_view(name).substr(base.size() + 1));
    return n && *n > 0 && *n < (1ull << 62) ? static_cast<long long>(*n) : -1;
}

// The damaged copies of ours beside the file, newest (highest number) first.
std::vector<std::pair<long long, std::string>> damagedCopies(StoreFiles& files, const std::string& folder,
                                                             const std::string& fileName) {
    const std::string base = fileName + ".damaged";
    std::vector<std::pair<long long, std::string>> copies;
    for (const std::string& name : files.list(folderOf(folder)))
        if (const long long n = asideNumber(name, base); n >= 0) copies.emplace_back(n, name);
    std::sort(copies.rbegin(), copies.rend());
    return copies;
}

constexpr long long kLargestAsideNumber = (1ll << 62) - 1;  // asideNumber's own bound
constexpr int kAsideNameTries = 64;

// A name for a damaged file kept aside, free and newer than every copy there, so repairs never run
// out of names; empty when none is free. The listing may miss copies (a folder that cannot be read),
// so each name is also tried on its own. Past the largest number (a planted copy), the lowest free one.
std::string asideName(StoreFiles& files, const std::string& folder, const std::string& fileName) {
    const auto copies = damagedCopies(files, folder, fileName);
    const std::string base = pathIn(folder, fileName + ".damaged");
    if (copies.empty() && !files.exists(base)) return base;
    long long next = copies.empty() ? 1 : copies.front().first + 1;
    if (next > kLargestAsideNumber) next = 1;
    for (int tries = 0; tries < kAsideNameTries && next <= kLargestAsideNumber; ++tries, ++next) {
        const std::string name = base + "." + std::to_string(next);
        if (!files.exists(name)) return name;
    }
    return {};
}

// The newest few damaged copies are enough to look into; older ones of ours go (never `keep`, the
// copy this start has just made).
void removeOldDamagedCopies(StoreFiles& files, const std::string& folder, const std::string& fileName,
                            const std::string& keep = {}) {
    const auto copies = damagedCopies(files, folder, fileName);
    for (std::size_t i = kDamagedCopiesKept; i < copies.size(); ++i)
        if (const std::string path = pathIn(folder, copies[i].second); path != keep) files.remove(path);
}

struct Parsed {
    std::map<std::string, KeyValueStore::Value> values;
    int droppedLines = 0;
    int duplicateKeys = 0;
    bool empty = false;  // a store file always has its header line
    bool damaged() const { return droppedLines > 0 || duplicateKeys > 0 || empty; }
};

Parsed parse(const std::string& bytes) {
    Parsed p;
    p.empty = bytes.empty();
    std::string_view rest(bytes);
    while (!rest.empty()) {
        const auto nl = rest.find('\n');
        const std::string_view line = rest.substr(0, nl);
        rest = nl == std::string_view::npos ? std::string_view() : rest.substr(nl + 1);
        const std::string_view content = trim(line);
        if (content.empty()) continue;
        // A line without its end is a write the crash cut short ("totalHint=57" as "totalHint=5").
        if (nl == std::string_view::npos) {
            ++p.droppedLines;
            continue;
        }
        if (content.front() == '#') continue;
        std::string key;
        KeyValueStore::Value value;
        if (!parseEntry(content, key, value)) {
            ++p.droppedLines;
            continue;
        }
        if (!p.values.insert_or_assign(key, value).second) ++p.duplicateKeys;
    }
    return p;
}

// Keeps a durable copy of the damaged file's bytes under `aside` before anything replaces it.
std::error_code copyAside(const std::string& folder, const std::string& aside, const std::string& bytes,
                          StoreFiles& files) {
    std::error_code error = files.write(aside, bytes);
    if (error == std::errc::file_exists) return error;  // not ours: left as it is
    if (!error) error = files.sync(aside);
    if (!error) error = files.syncFolder(folderOf(folder));
    if (error) files.remove(aside);  // made by this write
    return error;
}

}  // namespace

KeyValueStore::KeyValueStore(std::string folder, std::string fileName, Trace& trace, std::shared_ptr<StoreFiles> files)
    : folder_(std::move(folder)),
      fileName_(std::move(fileName)),
      trace_(trace),
      files_(files ? std::move(files) : StoreFiles::posix()) {
    if (fileName_.empty()) {
        diagnostic("the store has no file name: settings are kept in memory only and not saved");
        return;
    }
    load();
}

std::string KeyValueStore::path() const { return pathIn(folder_, fileName_); }

void KeyValueStore::load() {
    const std::string file = path();
    removeStaleTemporaries(*files_, folder_, fileName_);
    // At every start, so copies left by a run that died between a repair and its pruning go too.
    removeOldDamagedCopies(*files_, folder_, fileName_);
    std::string bytes;
    if (const std::error_code error = files_->read(file, bytes, kLargestStore)) {
        if (error == std::errc::no_such_file_or_directory) return;
        if (error == FileReadError::TooLarge) return setAsideTooLarge(file);
        // Whatever the file holds may be good; the next start that can read it finds it unchanged.
        leaveFileAlone_ = true;
        diagnostic("cannot read the store %s%s; playing on with the defaults, and nothing is saved over it",
                   file.c_str(), reasonSuffix(error).c_str());
        return;
    }
    Parsed parsed = parse(bytes);
    values_ = std::move(parsed.values);
    if (!parsed.damaged()) return;

    // The original stays in place until the repaired file replaces it in one rename, so a crash at
    // any point leaves the damaged original, or the repaired file and a copy of the original.
    const std::string kept = std::to_string(values_.size()) + " entries kept, " + std::to_string(parsed.droppedLines) +
                             " lines dropped";
    const std::string aside = asideName(*files_, folder_, fileName_);
    const std::error_code copied = aside.empty() ? std::make_error_code(std::errc::file_exists)
                                                 : copyAside(folder_, aside, bytes, *files_);
    if (copied) {
        leaveFileAlone_ = true;
        diagnostic("the store %s is damaged (%s); it could not be copied aside%s, so it is left as it is and "
                   "nothing is saved over it",
                   file.c_str(), kept.c_str(), reasonSuffix(copied).c_str());
        return;
    }
    std::string why;
    if (!writeWithinLimit(serialize(values_), why)) {
        diagnostic("the store %s is damaged (%s); the original is kept as %s, but the repaired store "
                   "could not be written: %s",
                   file.c_str(), kept.c_str(), aside.c_str(), why.c_str());
        return;
    }
    removeOldDamagedCopies(*files_, folder_, fileName_, aside);
    diagnostic("the store %s is damaged (%s); the original is kept as %s", file.c_str(), kept.c_str(), aside.c_str());
}

// Too large to be ours: not read at all, but moved aside whole (one rename, memory flat), and the game
// starts from the defaults.
void KeyValueStore::setAsideTooLarge(const std::string& file) {
    const std::string aside = asideName(*files_, folder_, fileName_);
    std::error_code moved = aside.empty() ? std::make_error_code(std::errc::file_exists) : files_->rename(file, aside);
    if (!moved) moved = files_->syncFolder(folderOf(folder_));
    if (moved) {
        leaveFileAlone_ = true;
        diagnostic("the store %s is damaged (larger than 1 MB); it could not be moved aside%s, so it is left as it "
                   "is and nothing is saved over it",
                   file.c_str(), reasonSuffix(moved).c_str());
        return;
    }
    removeOldDamagedCopies(*files_, folder_, fileName_, aside);
    diagnostic("the store %s is damaged (larger than 1 MB); it is kept as %s and the defaults are used", file.c_str(),
               aside.c_str());
}

int KeyValueStore::getInt(const std::string& key, int defaultValue) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return defaultValue;
    if (const int* i = std::get_if<int>(&found->second)) return *i;
    return toInt(std::get<float>(found->second), defaultValue);
}

float KeyValueStore::getFloat(const std::string& key, float defaultValue) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return defaultValue;
    if (const float* f = std::get_if<float>(&found->second)) return *f;
    return static_cast<float>(std::get<int>(found->second));
}

bool KeyValueStore::setInt(const std::string& key, int value) { return set(key, value); }

bool KeyValueStore::setFloat(const std::string& key, float value) {
    // The file could not hold it: "nan" or "inf" would read back as a damaged line at the next start.
    if (!std::isfinite(value)) {
        diagnostic("cannot store the key \"%s\": %g is not a finite number; it keeps its value", key.c_str(),
                   static_cast<double>(value));
        return false;
    }
    return set(key, value);
}

bool KeyValueStore::set(const std::string& key, Value value) {
    if (!validKey(key)) {
        diagnostic("cannot store the key \"%s\": not a valid key", key.c_str());
        return false;
    }
    values_[key] = value;
    if (trace_.wanted(TraceCategory::Store)) {
        const int* i = std::get_if<int>(&value);
        const std::string text = i ? std::to_string(*i) : formatFloat(std::get<float>(value), "%g");
        trace_.emit(TraceCategory::Store, "set " + key + " " + text);
    }
    return true;
}

// Never a file the next start would refuse to read.
bool KeyValueStore::writeWithinLimit(const std::string& bytes, std::string& why) {
    if (bytes.size() > kLargestStore) {
        why = "it would be larger than 1 MB (" + std::to_string(bytes.size()) +
              " bytes), which the next start would not read; the previous file is unchanged";
        return false;
    }
    return writeFileDurably(*files_, folder_, fileName_, bytes, why);
}

bool KeyValueStore::flush() {
    if (trace_.wanted(TraceCategory::Store)) trace_.emit(TraceCategory::Store, "flush");
    // Said once, at the start: no file name, or a file that must not be written over.
    if (fileName_.empty() || leaveFileAlone_) return false;
    const std::string file = path();
    std::string why;
    if (writeWithinLimit(serialize(values_), why)) return true;
    diagnostic("cannot save the store %s: %s", file.c_str(), why.c_str());
    return false;
}

}  // namespace engine
