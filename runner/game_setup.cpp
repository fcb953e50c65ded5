/*
 * Sets up a run from the parsed options: finds the folders, builds the director, starts the game
 * on it and dumps its state. Both folder lookups fall back step by step, and an empty string means
 * that no step gave a folder, which makeDirector turns into a null result. runHeadless calls
 * makeDirector first and startGame after it.
 */
#include "runner/game_setup.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "app/game_config.h"
#include "app/game_state.h"
#include "app/native_entry.h"
#include "engine/dump.h"
#include "engine/json.h"
#include "engine/log.h"
#include "runner/game_screens.h"

namespace veldmoor::runner {

namespace {

// A variable that is set to an absolute path (relative ones are ignored, as the XDG rules ask).
std::string absoluteFromEnvironment(const char* name) {
    // An empty variable fails the same test, as its first character is the terminator, so unset,
    // empty and relative values all come back as an empty string.
    const char* value = std::getenv(name);
    if (value == nullptr || value[0] != '/') return {};
    return value;
}

std::string homeFolder() {
    std::string home = absoluteFromEnvironment("HOME");
    if (!home.empty()) return home;
    // No HOME: the account's home from the password database.
    struct passwd entry {};
    struct passwd* found = nullptr;
    char buffer[4096];
    // getpwuid_r can return 0 with found still null when the user id has no entry, so both are
    // tested. pw_dir points into buffer, and the returned string copies it before buffer goes
    // away.
    if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_dir &&
        found->pw_dir[0] == '/')
        return found->pw_dir;
    return {};
}

}  // namespace

std::string dataFolder(const Options& options) {
    if (!options.data.empty()) return options.data;
    const std::string xdg = absoluteFromEnvironment("XDG_DATA_HOME");
    if (!xdg.empty()) return xdg + "/veldmoor";
    const std::string home = homeFolder();
    if (home.empty()) return {};
    return home + "/.local/share/veldmoor";
}

std::string stateFolder(const Options& options) {
    if (!options.data.empty()) return options.data;
    const std::string xdg = absoluteFromEnvironment("XDG_STATE_HOME");
    if (!xdg.empty()) return xdg + "/veldmoor";
    const std::string home = homeFolder();
    if (home.empty()) return {};
    return home + "/.local/state/veldmoor";
}

std::unique_ptr<engine::Director> makeDirector(const Options& options, engine::Platform platform, EmulatedHost** host) {
    engine::DirectorConfig config;
    config.dataFolder = dataFolder(options);
    config.storeFileName = kStoreFileName;
    if (config.dataFolder.empty()) {
        engine::diagnostic("%s", kNoDataFolder);
        return nullptr;
    }
    const engine::Size view{static_cast<float>(options.windowWidth), static_cast<float>(options.windowHeight)};
    platform.viewSize = view;
    config.platform = std::move(platform);
    config.assetRoot = options.assets;
    config.pictureSizes = options.pictureSizes;
    config.seed = options.seed;
    // The optional itself is tested, not the day in it, so --today 0 still gives a fixed calendar.
    config.calendar = options.today ? engine::Calendar::fixed(*options.today) : engine::Calendar::system();
    auto emulated = std::make_unique<EmulatedHost>(options.hostMethods, options.adFlag);
    // The raw pointer has to be taken before the move below empties emulated; it is borrowed, and
    // the caller must not delete it.
    if (host) *host = emulated.get();
    config.host = std::move(emulated);

    auto director = std::make_unique<engine::Director>(std::move(config));
    director->setViewSize(view);
    for (engine::TraceCategory category : options.traces) director->trace().enable(category);
    return director;
}

void startGame(const PlayerSettings& settings) {
    registerGameScreens();
    // The settings global is filled before launchGame, so start-up code finds the player's choices
    // in place.
    playerSettings = settings;
    launchGame();
}

PlayerSettings playerSettingsFor(const Options& options, PlayerSettings remembered) {
    remembered.relaxed = remembered.relaxed || options.relaxed;
    remembered.largerHudText = remembered.largerHudText || options.largeText;
    return remembered;
}

std::string dumpGame(const engine::Director& director) {
    return engine::dumpScene(director, [](engine::JsonWriter& out) {
        out.field("whichBunch", whichBunch);
        out.field("whichLevel", whichLevel);
        out.field("totalHint", totalHint);
        out.field("sound", sound);
        out.field("isIphone5", isIphone5);
    });
}

}  // namespace veldmoor::runner
