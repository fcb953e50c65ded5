#include "runner/headless_run.h"

#include <unistd.h>
#include <algorithm>

#include <cstdio>
#include <sstream>
#include <thread>

#include "engine/application.h"
#include "engine/backends/headless.h"
#include "engine/file_read.h"
#include "engine/script.h"
#include "runner/exit_codes.h"
#include "runner/game_setup.h"
#include "runner/host_commands.h"
#ifdef VELDMOOR_HAVE_SDL
#include "engine/backends/sdl.h"
#endif

namespace veldmoor::runner {

namespace {

constexpr int kBadScript = kExitUsage;
constexpr int kCannotStart = kExitCannotStart;

void reportScriptError(const engine::ScriptError& error) {
    std::fprintf(stderr, "line %d: %s\n", error.line, error.why.c_str());
}

// A script is a regular file, or standard input when it is a pipe or a terminal, of a few MB at most:
// the longest script the suite has is a few kB.
constexpr std::size_t kLargestScript = 4 << 20;

std::optional<std::vector<engine::ScriptCommand>> readScript(const std::string& file, engine::ScriptError& error) {
    const auto knowsHost = [](const std::string& name, const std::string& arg) {
        return static_cast<bool>(hostCommand(name, arg));
    };
    std::string bytes;
    const std::error_code failed = file == "-"
                                       ? engine::readWholeDescriptor(STDIN_FILENO, {kLargestScript, true}, bytes)
                                       : engine::readWholeFile(file, {kLargestScript}, bytes);
    if (failed) {
        std::fprintf(stderr, "veldmoor: cannot read the script %s: %s\n",
                     file == "-" ? "on standard input" : file.c_str(),
                     engine::describeReadError(failed, kLargestScript).c_str());
        return std::nullopt;
    }
    std::istringstream in(std::move(bytes));
    return engine::parseScript(in, &error, knowsHost);
}

// Pictures are only decoded and drawn when the script asks for a screenshot.
engine::Platform choosePlatform(const Options& options, bool drawn) {
    const engine::Size view{static_cast<float>(options.windowWidth), static_cast<float>(options.windowHeight)};
#ifdef VELDMOOR_HAVE_SDL
    if (drawn) return engine::sdl::makeOffscreenPlatform(view);
#else
    (void)drawn;
#endif
    engine::headless::Options headless;
    headless.viewSize = view;
    return engine::headless::makePlatform(headless);
}

engine::ScriptHooks gameHooks(engine::Director& director) {
    engine::ScriptHooks hooks;
    hooks.background = [] {
        if (engine::Application* app = engine::Application::instance()) app->applicationDidEnterBackground();
    };
    hooks.foreground = [] {
        if (engine::Application* app = engine::Application::instance()) app->applicationWillEnterForeground();
    };
    hooks.host = [](const std::string& name, const std::string& arg) {
        std::function<void()> callback = hostCommand(name, arg);
        if (!callback) return false;
            // As a real host does: from a thread of its own; its work reaches the next frame. A build
            // without threads (WebAssembly under node) calls from here: the callback only posts its work
            // to the frame thread, so what the script prints is the same.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
        callback();
#else
        std::thread caller(callback);
        caller.join();
#endif
        return true;
    };
    hooks.dump = [&director] { return dumpGame(director); };
    hooks.screenshot = [&director](const std::string& file, std::string* why) {
        return director.screenshot(file, why);
    };
    return hooks;
}

}  // namespace

int runHeadless(const Options& options) {
    if (options.script.empty()) {
        std::fprintf(stderr, "veldmoor: --headless needs --script FILE (or - for standard input)\n");
        return kBadScript;
    }
    engine::ScriptError error;
    auto commands = readScript(options.script, error);
    if (!commands) {
        if (error.line > 0) reportScriptError(error);
        return kBadScript;
    }
    const bool drawn = std::any_of(commands->begin(), commands->end(), [](const engine::ScriptCommand& c) {
        return c.kind == engine::ScriptCommand::Kind::Screenshot;
    });

    std::unique_ptr<engine::Director> director = makeDirector(options, choosePlatform(options, drawn));
    if (!director) return kCannotStart;
    startGame(playerSettingsFor(options));
    director->setStatsDisplay(options.stats);  // after the start-up, which turns it off
    if (!engine::runScript(*director, *commands, gameHooks(*director), &error)) {
        reportScriptError(error);
        return error.atRunTime ? kExitRunFailed : kBadScript;
    }
    return kExitOk;
}

}  // namespace veldmoor::runner
