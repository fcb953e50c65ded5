// The window's remembered settings: a few "key value" lines, read leniently, written durably with the
// same file steps as the store.
#include "engine/backends/sdl_window_settings.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/log.h"
#include "engine/store.h"

namespace engine::sdl {
namespace {

constexpr long kLargestSide = 16384;

bool parseWhole(const std::string& text, long low, long high, long& out) {
    if (text.empty() || text[0] < '0' || text[0] > '9') return false;
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || value < low || value > high) return false;
    out = value;
    return true;
}

}  // namespace

std::string formatWindowSettings(const WindowSettings& s) {
    return "width " + std::to_string(s.width) + "\nheight " + std::to_string(s.height) + "\nfullscreen " +
           (s.fullscreen ? "1" : "0") + "\nfit " + fitName(s.fit) + "\n";
}

WindowSettings parseWindowSettings(const std::string& text, const WindowSettings& defaults) {
    WindowSettings out = defaults;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t space = line.find(' ');
        if (space == std::string::npos) continue;
        const std::string key = line.substr(0, space), value = line.substr(space + 1);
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
    }
    return out;
}

WindowSettings loadWindowSettings(const std::string& path, const WindowSettings& defaults) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return defaults;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (!in || !(text << in.rdbuf())) {
        diagnostic("cannot read the window settings %s; using the defaults", path.c_str());
        return defaults;
    }
    return parseWindowSettings(text.str(), defaults);
}

bool saveWindowSettings(const std::string& path, const WindowSettings& settings, std::string* why) {
    const std::filesystem::path file(path);
    const std::string folder = file.has_parent_path() ? file.parent_path().string() : std::string(".");
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::string temp = path + ".tmp";
    const std::shared_ptr<StoreFiles> files = StoreFiles::posix();
    const char* failed = nullptr;
    if (ec)
        failed = "creating the folder";
    else if (files->write(temp, formatWindowSettings(settings)))
        failed = "writing the temporary file";
    else if (files->sync(temp))
        failed = "syncing the temporary file";
    else if (files->rename(temp, path))
        failed = "renaming the temporary file";
    else if (files->syncFolder(folder))
        failed = "syncing the folder";
    if (!failed) return true;
    std::remove(temp.c_str());
    if (why) *why = failed;
    return false;
}

}  // namespace engine::sdl
