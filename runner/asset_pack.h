#pragma once
// Where the asset pack is, and whether it is whole enough to start a game on.
#include <string>

namespace veldmoor::runner {

// The pack's folder: `fromOption` (--assets) when given, else $VELDMOOR_ASSETS, else the pack
// installed beside the program (../share/veldmoor from its bin/ folder), else, for a program in its
// build tree, the build's pack at its place from the program's folder. Empty (and `error`, one line)
// when none is found.
std::string findAssetPack(const std::string& fromOption, std::string& error);

// Empty when `folder` holds a manifest.tsv whose lines are well formed and whose every file is
// there; else one line saying what is wrong.
std::string checkAssetPack(const std::string& folder);

}  // namespace veldmoor::runner
