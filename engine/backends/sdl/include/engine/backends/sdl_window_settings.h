#pragma once
// What the desktop window remembers between runs: its size (when not full screen), whether it was full
// screen, and the fit. Kept in a small text file of its own in the data folder, beside the game's
// store but apart from it, one "key value" line each:
//   width 1024
//   height 768
//   fullscreen 0
//   fit stretch
// and the front end's own on/off switches (the player's choices it keeps beside the window's), one
// "name 0|1" line each, e.g.
//   relaxed 1
#include <map>
#include <string>

#include "engine/backends/sdl_view.h"

namespace engine::sdl {

struct WindowSettings {
    int width = 1024;
    int height = 768;
    bool fullscreen = false;
    Fit fit = Fit::Stretch;
    friend bool operator==(const WindowSettings&, const WindowSettings&) = default;
};

// The front end's switches kept in the same file, by name (lower-case letters and '-', up to 32
// characters, none of the window's keys); the window neither reads nor changes them. At most
// kMostSwitches are read.
using SettingSwitches = std::map<std::string, bool>;

inline constexpr const char* kWindowSettingsFile = "window.settings";
// The smallest window the game stays readable in.
inline constexpr int kMinWindowWidth = 480;
inline constexpr int kMinWindowHeight = 360;
inline constexpr std::size_t kMostSwitches = 16;

std::string formatWindowSettings(const WindowSettings& settings, const SettingSwitches& switches = {});
// The settings in `text` over `defaults`: a line that does not parse, an unknown key or a size out
// of range (below the minimum or above 16384) keeps the default for that key; a switch's line is a
// well-formed name other than the window's keys with the value 0 or 1 (parseSettingSwitches).
WindowSettings parseWindowSettings(const std::string& text, const WindowSettings& defaults);
SettingSwitches parseSettingSwitches(const std::string& text);

// Reads `path` over `defaults`; a missing file gives the defaults, silently; an unreadable one (or
// one over 64 kB, or no regular file), the defaults and one diagnostic line. `sizeFound`: whether
// the file gave a width and a height; `switches`, when given, receives the switches' lines.
WindowSettings loadWindowSettings(const std::string& path, const WindowSettings& defaults, bool* sizeFound = nullptr,
                                  SettingSwitches* switches = nullptr);
// Writes durably (temporary file, sync, rename, sync the folder, made first when it is missing);
// false and `why` when it cannot.
bool saveWindowSettings(const std::string& path, const WindowSettings& settings, std::string* why,
                        const SettingSwitches& switches = {});
// The file an earlier version kept at `oldPath`, moved to `path` once: while `path` has none. Its
// bytes go over whole (keys of any version among them), the new file written durably before the old
// one goes. The file to read: `path`, or `oldPath` when the move failed (after one diagnostic line),
// so nothing is lost.
std::string moveWindowSettings(const std::string& oldPath, const std::string& path);

}  // namespace engine::sdl
