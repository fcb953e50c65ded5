/*
 * Builds the list that main hands to checkAssetPack before the game starts. It asks the router for
 * the pictures of each screen and popup at every bunch and level, adds the level artwork, the
 * other files and the default font, and lets a set drop the repeats.
 */
#include "runner/needed_files.h"

#include <set>

#include "app/game_files.h"
#include "app/game_state.h"
#include "app/screen_router.h"
#include "engine/label.h"
#include "playarea/level_content.h"
#include "runner/game_screens.h"

namespace veldmoor::runner {

std::vector<NeededFile> filesTheGameNeeds() {
    // startGame registers the screens again later in the same process, so registration has to bear
    // being repeated.
    registerGameScreens();
    std::set<NeededFile> files;
    const auto pictures = [&files](const PictureList& list) {
        for (const std::string& name : list) files.insert({name, "picture"});
    };
    for (int bunch = 0; bunch < kBunchCount; ++bunch) {
        for (int level = 0; level < kLevelsPerBunch; ++level) {
            // Each screen's own list: the lists of the screens it opens, which picturesFor adds, are
            // covered by their own turn here.
            for (ScreenId id :
                 {ScreenId::MainMenu, ScreenId::LocationSelect, ScreenId::LevelSelect, ScreenId::Playarea})
                pictures(router().ownPictures(id, bunch, level));
            for (PopupId id : kPopups) pictures(router().ownPictures(id, bunch, level));
            files.insert({levelBackgroundFile(bunch, level), "picture"});
            // Objects count from 1 up to and including kObjectsPerLevel, while bunch and level
            // count from 0.
            for (int object = 1; object <= kObjectsPerLevel; ++object)
                files.insert({levelObjectFile(bunch, level, object), "picture"});
        }
    }
    for (const GameFile& file : kFilesBesidePictures) files.insert({file.name, file.kind});
    files.insert({engine::Label::kDefaultFont, "font"});
    return {files.begin(), files.end()};
}

}  // namespace veldmoor::runner
