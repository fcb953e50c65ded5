// The window's remembered settings: a few "key value" lines, read leniently (64 kB at most), written
// durably by the same helper as the store.
#include "engine/backends/sdl_window_settings.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "engine/durable_file.h"
#include "engine/file_read.h"
#include "engine/log.h"
#include "engine/store_files.h"

namespace engine::sdl {
namespace {

// Turns the window's settings and a set of named on/off switches into text and back, and loads,
// saves and moves the file that holds them. Both parsers walk the same lines and pass over keys
// that are not theirs, so settings and switches share one file. A value that does not parse leaves
// what was there before, so a bad line costs only itself. Where an older location exists,
// moveWindowSettings comes first, and the path it returns is the one to load from.
constexpr long kLargestSide = 16384;
constexpr std::size_t kLargestSettingsFile = 64 << 10;  // a few short lines are ours

std::pair<std::string, std::string> splitPath(const std::string& path) {
    const std::filesystem::path file(path);
    return {file.parent_path().string(), file.filename().string()};
}

// Demanding a leading digit turns away the signs and blanks strtol would accept, and the end check
// turns away "800px". `out` is written only on success.
bool parseWhole(const std::string& text, long low, long high, long& out) {
    if (text.empty() || text[0] < '0' || text[0] > '9') return false;
    // strtol sets errno on overflow but never clears it, so an older error would otherwise fail a
    // good number.
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || value < low || value > high) return false;
    out = value;
    return true;
}

// The one gate for switch names, used in writing and reading alike. Lowercase letters and dashes
// cannot break the "key value" line, and the four reserved keys keep a switch from posing as a
// window setting.
bool switchName(const std::string& key) {
    constexpr std::size_t kLongestName = 32;
    if (key.empty() || key.size() > kLongestName || key.front() == '-') return false;
    for (const char c : key)
        if (!(c >= 'a' && c <= 'z') && c != '-') return false;
    return key != "width" && key != "height" && key != "fullscreen" && key != "fit";
}

// Calls `use(key, value)` for each "KEY VALUE" line of `text` (a CR before the line's end dropped; a
// line without a space skipped).
template <typename Use>
void forEachSetting(const std::string& text, Use use) {
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Only the first space splits, so the value keeps later ones: "width 800 " yields "800 ",
        // which parseWhole refuses.
        const std::size_t space = line.find(' ');
        if (space != std::string::npos) use(line.substr(0, space), line.substr(space + 1));
    }
}

}  // namespace

std::string formatWindowSettings(const WindowSettings& s, const SettingSwitches& switches) {
    std::string text = "width " + std::to_string(s.width) + "\nheight " + std::to_string(s.height) +
                       "\nfullscreen " + (s.fullscreen ? "1" : "0") + "\nfit " + fitName(s.fit) + "\n";
    // A name the reader would skip is left out without a word.
    for (const auto& [name, on] : switches)
        if (switchName(name)) text += name + (on ? " 1\n" : " 0\n");
    return text;
}

WindowSettings parseWindowSettings(const std::string& text, const WindowSettings& defaults) {
    WindowSettings out = defaults;
    // Of repeated keys the last acceptable one wins: "fullscreen 1" followed by "fullscreen yes"
    // stays on.
    forEachSetting(text, [&](const std::string& key, const std::string& value) {
        long number = 0;
        if (key == "width" && parseWhole(value, kMinWindowWidth, kLargestSide, number)) {
            out.width = static_cast<int>(number);
        } else if (key == "height" && parseWhole(value, kMinWindowHeight, kLargestSide, number)) {
            out.height = static_cast<int>(number);
        } else if (key == "fullscreen" && (value == "0" || value == "1")) {
            out.fullscreen = value == "1";
        } else if (key == "fit") {
            parseFit(value.c_str(), out.fit);
        }
    });
    return out;
}

SettingSwitches parseSettingSwitches(const std::string& text) {
    SettingSwitches out;
    forEachSetting(text, [&](const std::string& key, const std::string& value) {
        // Once kMostSwitches names are held, new ones are dropped, but a name already held can
        // still change its value.
        if (switchName(key) && (value == "0" || value == "1") && (out.count(key) || out.size() < kMostSwitches))
            out[key] = value == "1";
    });
    return out;
}

WindowSettings loadWindowSettings(const std::string& path, const WindowSettings& defaults, bool* sizeFound,
                                  SettingSwitches* switches) {
    // Cleared first, so the early returns below report no size. They leave `switches` untouched.
    if (sizeFound) *sizeFound = false;
    const auto [folder, name] = splitPath(path);
    const std::shared_ptr<StoreFiles> files = StoreFiles::posix();
    removeStaleTemporaries(*files, folder, name);
    std::string text;
    const std::error_code error = files->read(path, text, kLargestSettingsFile);
    // A missing file is an ordinary first run, so it is not logged; other read errors are.
    if (error == std::errc::no_such_file_or_directory) return defaults;
    if (error) {
        diagnostic("cannot read the window settings %s (%s); using the defaults", path.c_str(),
                   describeReadError(error, kLargestSettingsFile).c_str());
        return defaults;
    }
    if (sizeFound) {
        // Parsed against zero sizes, a side still 0 had no acceptable line. With only a width in
        // the file, `sizeFound` is false, yet the result returned below still uses that width.
        const WindowSettings none{0, 0, false, Fit::Stretch};
        const WindowSettings read = parseWindowSettings(text, none);
        *sizeFound = read.width != 0 && read.height != 0;
    }
    if (switches) *switches = parseSettingSwitches(text);
    return parseWindowSettings(text, defaults);
}

// The file is rewritten whole from the arguments, so a switch on disk that is missing from
// `switches` is gone afterwards.
bool saveWindowSettings(const std::string& path, const WindowSettings& settings, const SettingSwitches& switches,
                        std::string* why) {
    const auto [folder, name] = splitPath(path);
    std::error_code ignored;  // a folder that cannot be made fails the write below, which says why
    if (!folder.empty()) std::filesystem::create_directories(folder, ignored);
    return writeFileDurably(*StoreFiles::posix(), folder, name, formatWindowSettings(settings, switches), why);
}

// Returns the path to use from now on: the new one, or the old one when its contents could not be
// carried over.
std::string moveWindowSettings(const std::string& oldPath, const std::string& path) {
    if (oldPath.empty() || oldPath == path) return path;
    std::error_code error;
    // An existing new file wins over the old one. symlink_status does not follow links, so even a
    // dangling link at `path` counts as existing and is not replaced.
    if (std::filesystem::symlink_status(path, error).type() != std::filesystem::file_type::not_found) return path;
    if (std::filesystem::symlink_status(oldPath, error).type() == std::filesystem::file_type::not_found) return path;
    const std::shared_ptr<StoreFiles> files = StoreFiles::posix();
    std::string text;
    error = files->read(oldPath, text, kLargestSettingsFile);
    if (error) {
        diagnostic("cannot move the window settings %s (%s); reading them there", oldPath.c_str(),
                   describeReadError(error, kLargestSettingsFile).c_str());
        return oldPath;
    }
    const auto [folder, name] = splitPath(path);
    // The error is not checked here, since a folder that is still missing makes the write below
    // fail with its reason.
    std::filesystem::create_directories(folder, error);
    std::string why;
    // The text is copied unparsed, so lines this code does not know survive the move. The old file
    // goes only after this write succeeds, so a failure leaves the settings readable there.
    if (!writeFileDurably(*files, folder, name, text, &why)) {
        diagnostic("cannot move the window settings to %s (%s); reading them from %s", path.c_str(), why.c_str(),
                   oldPath.c_str());
        return oldPath;
    }
    // A leftover old file is only logged: the next call finds `path` present and returns before
    // looking at the old one.
    if (!std::filesystem::remove(oldPath, error) && error)
        diagnostic("moved the window settings to %s, but cannot remove %s (%s)", path.c_str(), oldPath.c_str(),
                   error.message().c_str());
    return path;
}

}  // namespace engine::sdl
