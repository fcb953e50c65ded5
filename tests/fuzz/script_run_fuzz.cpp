// Runs arbitrary bytes as a script of `veldmoor --headless` through the runner itself: the script
// read and checked with the runner's host commands (successVideo, scaleUpView R, adcolony true|false,
// ...), the director built from the options, the game started, and every command run on it. A first
// line "#! ARGS" gives the run's options, parsed as the command line is (--host, --ad-flag yes|no,
// --window, --today, ...). Scripts that would run long or write files (screenshots) are not run.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_reset.h"
#include "app/game_state.h"
#include "engine/application.h"
#include "engine/log.h"
#include "engine/script.h"
#include "fuzz_support.h"
#include "runner/headless_run.h"
#include "runner/host_commands.h"
#include "runner/options.h"

namespace {

constexpr long kMostFrames = 20 * 60;  // per input: 20 s of game time at the standard frame rate

// The run's options from a first line "#! --host none --ad-flag no ..."; the defaults otherwise, or
// when the line is not a good command line.
veldmoor::runner::Options optionsOf(const std::string& script) {
    veldmoor::runner::Options options;
    if (script.rfind("#!", 0) != 0) return options;
    std::istringstream line(script.substr(2, script.find('\n') - 2));
    std::vector<std::string> words{"veldmoor"};
    for (std::string word; line >> word && words.size() < 32;) words.push_back(word);
    std::vector<const char*> argv;
    for (const std::string& w : words) argv.push_back(w.c_str());
    std::string error;
    veldmoor::runner::Options parsed;
    if (veldmoor::runner::parseOptions(static_cast<int>(argv.size()), argv.data(), parsed, &error)) options = parsed;
    return options;
}

bool endsSoonAndWritesNothing(const std::vector<engine::ScriptCommand>& commands) {
    long frames = 0;
    for (const engine::ScriptCommand& c : commands) {
        using Kind = engine::ScriptCommand::Kind;
        if (c.kind == Kind::Screenshot) return false;
        if (c.kind == Kind::Wait || c.kind == Kind::Frames) frames += c.frames;
        if (frames > kMostFrames) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzzing::ScratchFolder scratch;
    static const bool quiet = [] {
        // The run's dump lines go to standard output: nowhere (reports of a crash go to stderr).
        if (std::freopen("/dev/null", "w", stdout) == nullptr) std::abort();
        engine::setLogSink([](const std::string&) {});
        engine::setAndroidLogSink([](const std::string&) {});
        engine::setDiagnosticSink([](const std::string&) {});
        return true;
    }();
    (void)quiet;
    const std::string script(reinterpret_cast<const char*>(data), size);
    {
        std::istringstream in(script);
        engine::ScriptError error;
        const auto commands = engine::parseScript(in, &error, [](const std::string& name, const std::string& arg) {
            return static_cast<bool>(veldmoor::runner::hostCommand(name, arg));
        });
        if (commands && !endsSoonAndWritesNothing(*commands)) return 0;
    }

    scratch.empty();
    veldmoor::runner::Options options = optionsOf(script);
    options.headless = true;
    options.script = scratch.write("run.script", script);
    options.data = scratch.file("data");
    options.assets = VELDMOOR_ASSET_DIR;  // the pack the build made
    if (!options.today) options.today = 100;
    const int status = veldmoor::runner::runHeadless(options);
    fuzzing::require(status == 0 || status == 2, "the run neither ended nor refused the script");

    // The next input is a new process: no application, the globals as at start.
    delete engine::Application::instance();
    veldmoor::resetGameState();
    return 0;
}
