#include "runner/headless_run.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <thread>

#include "engine/application.h"
#include "engine/backends/headless.h"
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

std::optional<std::vector<engine::ScriptCommand>> readScript(const std::string& file, engine::ScriptError& error) {
    const auto knowsHost = [](const std::string& name, const std::string& arg) {
        return static_cast<bool>(hostCommand(name, arg));
    };
    if (file == "-") return engine::parseScript(std::cin, &error, knowsHost);
    std::ifstream in(file);
    if (!in) {
        std::fprintf(stderr, "veldmoor: cannot read the script %s: %s\n", file.c_str(), std::strerror(errno));
        return std::nullopt;
    }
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
    startGame();
    director->setStatsDisplay(options.stats);  // after the start-up, which turns it off
    if (!engine::runScript(*director, *commands, gameHooks(*director), &error)) {
        reportScriptError(error);
        return kBadScript;
    }
    return 0;
}

}  // namespace veldmoor::runner
