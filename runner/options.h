#pragma once
// The command line of the veldmoor program.
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>
#include "engine/texture.h"
#include "engine/trace.h"

namespace veldmoor::runner {

struct Options {
    bool headless = false;
    bool stats = false;  // the frame statistics line over the picture (F3 switches it on the desktop)
    bool relaxed = false;    // relaxed play for this run: no countdown (F2 switches it on the desktop)
    bool largeText = false;  // the HUD's countdown larger than designed (F4 on the desktop)
    std::string script;  // "-" for standard input; empty: none
    std::string assets;  // empty: found as findAssetPack() says
    std::string data;    // empty: $XDG_DATA_HOME/veldmoor, else ~/.local/share/veldmoor
    int windowWidth = 1024;
    int windowHeight = 768;
    bool windowGiven = false;  // --window given: it wins over the size the window remembers
    std::string fit;           // "stretch" or "letterbox"; empty: what the window remembers
    std::optional<int> today;  // day of the year the calendar reports
    std::uint64_t seed = 0x5eed;
    std::optional<std::set<std::string>> hostMethods;  // nullopt: all; empty set: none
    bool adFlag = true;
    std::vector<engine::TraceCategory> traces;
    // Not from the command line: the sizes the pack's manifest gives its pictures, once it is checked.
    engine::PictureSizes pictureSizes;
};

// Parses the arguments; false with a one-line `error` on a bad command line.
bool parseOptions(int argc, const char* const* argv, Options& out, std::string& error);

}  // namespace veldmoor::runner
