// The veldmoor program: desktop play, or a headless scripted run.
#include <cstdio>
#include <cstring>
#include <string>

#include "runner/headless_run.h"
#include "runner/options.h"
#ifdef VELDMOOR_HAVE_DESKTOP
#include "runner/desktop.h"
#endif

namespace {

constexpr const char* kUsage =
    "usage: veldmoor [--headless] [--script FILE|-] [--assets DIR] [--data DIR] [--window WxH]\n"
    "                [--fit stretch|letterbox]\n"
    "                [--today N] [--seed N] [--host all|none|NAME,...] [--ad-flag yes|no]\n"
    "                [--trace host,audio,store,scene,frames]\n"
    "  --trace frames prints one line per frame, \"frame: N step=S render=R\": the frame's number and\n"
    "  the wall time of its step and of its drawing in whole microseconds.\n";

bool asksForHelp(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (asksForHelp(argc, argv)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    veldmoor::runner::Options options;
    std::string error;
    if (!veldmoor::runner::parseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "veldmoor: %s (see veldmoor --help)\n", error.c_str());
        return 2;
    }
    if (options.headless) return veldmoor::runner::runHeadless(options);
#ifdef VELDMOOR_HAVE_DESKTOP
    return veldmoor::runner::runDesktop(options);
#else
    std::fprintf(stderr, "veldmoor: this build has no desktop front end; use --headless --script FILE\n");
    return 1;
#endif
}
