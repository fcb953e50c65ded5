#pragma once
// Where the asset pack is, and whether it is whole enough to start a game on.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/texture.h"

namespace veldmoor::runner {

// The pack's folder: `fromOption` (--assets) when given, else $VELDMOOR_ASSETS, else the pack
// installed beside the program (../share/veldmoor from its bin/ folder), else, for a program in its
// build tree, the build's pack at its place from the program's folder. None (and `why`, one line)
// when none is found.
std::optional<std::string> findAssetPack(const std::string& fromOption, std::string* why);

// A file the game opens, and the kind its manifest line must give it.
struct NeededFile {
    std::string name;
    std::string kind;  // "picture", "sound", "font" or "particles"
    friend bool operator<(const NeededFile& a, const NeededFile& b) { return a.name < b.name; }
};

// True when `folder` holds a manifest.tsv (1 MB at most) whose lines are well formed, whose every
// file is there and that lists every `needed` file with its kind; else false, `why` receiving one
// line saying what is wrong. The cost is one read of the manifest and one stat per file: nothing is
// decoded. The sizes the manifest gives the pictures go to `pictureSizes` (when given).
bool checkAssetPack(const std::string& folder, const std::vector<NeededFile>& needed,
                    engine::PictureSizes* pictureSizes, std::string* why);

// The same on the manifest's text, with `isFile` saying whether a name is a regular file of the pack
// (for fuzzing without a folder); `folder` only names the pack in the messages.
bool checkManifest(const std::string& folder, const std::string& text,
                   const std::function<bool(const std::string& name)>& isFile, const std::vector<NeededFile>& needed,
                   engine::PictureSizes* pictureSizes, std::string* why);

}  // namespace veldmoor::runner
