// The veldmoor program: desktop play, or a headless scripted run.
#include <cstdio>
#include <cstring>
#include <string>

#include "runner/asset_pack.h"
#include "runner/data_folder_lock.h"
#include "runner/exit_codes.h"
#include "runner/game_setup.h"
#include "runner/headless_run.h"
#include "runner/needed_files.h"
#include "runner/options.h"
#include "runner/program_text.h"
#ifdef VELDMOOR_HAVE_DESKTOP
#include "runner/desktop.h"
#endif

namespace {

// --help and --version answer whatever else the command line says.
bool asksFor(int argc, char** argv, const char* longName, const char* shortName) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], longName) == 0 || (shortName && std::strcmp(argv[i], shortName) == 0)) return true;
    return false;
}

// Every refusal to start takes this one path: a line on standard error, and a message box where the
// window would have opened (a player who started the game from a menu sees no terminal).
int refuseStart(const veldmoor::runner::Options& options, int status, const std::string& text) {
    std::fprintf(stderr, "veldmoor: %s\n", text.c_str());
#ifdef VELDMOOR_HAVE_DESKTOP
    if (!options.headless) veldmoor::runner::showDesktopStartFailure(text);
#else
    (void)options;
#endif
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace veldmoor::runner;
    if (asksFor(argc, argv, "--help", "-h")) {
        std::fputs(kUsage, stdout);
        return kExitOk;
    }
    if (asksFor(argc, argv, "--version", nullptr)) {
        std::fputs(kVersionText, stdout);
        return kExitOk;
    }
    Options options;
    std::string error;
    if (!parseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "veldmoor: %s (see veldmoor --help)\n", error.c_str());
        return kExitUsage;
    }
    // The pack is found and checked before a script is read or a window opens.
    options.assets = findAssetPack(options.assets, error);
    if (options.assets.empty() ||
        !(error = checkAssetPack(options.assets, filesTheGameNeeds(), &options.pictureSizes)).empty())
        return refuseStart(options, kExitCannotStart, error);
    const std::string folder = dataFolder(options);
    if (folder.empty()) return refuseStart(options, kExitCannotStart, kNoDataFolder);
#ifndef __EMSCRIPTEN__  // a browser has a lock of its own, one tab at a time
    std::string why;
    switch (lockDataFolder(folder, why)) {
        case LockResult::Held: break;
        case LockResult::Busy: return refuseStart(options, kExitCannotStart, kAlreadyRunning);
        case LockResult::Refused: return refuseStart(options, kExitCannotStart, why);
        case LockResult::NoFolder:
            return refuseStart(options, kExitCannotStart, "no folder for the saved settings: " + why);
    }
#endif
    if (options.headless) return runHeadless(options);
#ifdef VELDMOOR_HAVE_DESKTOP
    return runDesktop(options);
#else
    std::fprintf(stderr, "veldmoor: this build has no desktop front end; use --headless --script FILE\n");
    return kExitUsage;
#endif
}
