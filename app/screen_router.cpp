/*
 * Opens screens and popups through factories registered under their ids, so that the caller needs
 * no knowledge of the screen's class. Each id also has a lister naming the pictures it needs for a
 * bunch and level; the router merges these lists and hands them to the director before it builds
 * the scene or popup. Registration must come first, and whichBunch and whichLevel must already
 * hold the new selection when a change is asked for, since the lists are made from them.
 */
#include "app/screen_router.h"

#include <algorithm>

#include "app/game_state.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/scene.h"

namespace veldmoor {

namespace {

const char* nameOf(ScreenId id) {
    switch (id) {
        case ScreenId::MainMenu: return "main menu";
        case ScreenId::LocationSelect: return "location select";
        case ScreenId::LevelSelect: return "level select";
        case ScreenId::Playarea: return "play area";
    }
    return "?";
}

const char* nameOf(PopupId id) { return id == PopupId::Pause ? "pause popup" : "level result popup"; }

// The screens each screen opens without a wait before the change (back buttons and keys): their
// pictures stay ready while it runs, so going back draws at once. The play area's popups open more
// (their choices, behind a cross-fade): those are made ready as a popup opens, while the player reads
// it, and not for the whole of a level, where they would sit beside the level's pictures unused.
const std::vector<ScreenId>& opensAtOnce(ScreenId id) {
    // Static because the function returns references, which must stay valid after it ends.
    static const std::vector<ScreenId> none;
    static const std::vector<ScreenId> toMainMenu{ScreenId::MainMenu};
    static const std::vector<ScreenId> toLocationSelect{ScreenId::LocationSelect};
    static const std::vector<ScreenId> fromPlayarea{ScreenId::LocationSelect, ScreenId::LevelSelect};
    switch (id) {
        case ScreenId::MainMenu: return none;
        case ScreenId::LocationSelect: return toMainMenu;
        case ScreenId::LevelSelect: return toLocationSelect;
        case ScreenId::Playarea: return fromPlayarea;
    }
    return none;
}

// The screens the popups' choices open.
const std::vector<ScreenId>& popupChoices() {
    static const std::vector<ScreenId> choices{ScreenId::LevelSelect, ScreenId::LocationSelect, ScreenId::MainMenu};
    return choices;
}

}  // namespace

// Registering an id again replaces both its factory and its lister. An empty lister only means no
// pictures, while an empty factory counts as not registered.
void ScreenRouter::registerScene(ScreenId id, SceneFactory factory, PictureLister pictures) {
    scenes_[id] = std::move(factory);
    scenePictures_[id] = std::move(pictures);
}

void ScreenRouter::registerPopup(PopupId id, PopupFactory factory, PictureLister pictures) {
    popups_[id] = std::move(factory);
    popupPictures_[id] = std::move(pictures);
}

PictureList ScreenRouter::ownPictures(ScreenId id, int bunch, int level) const {
    const auto found = scenePictures_.find(id);
    return found != scenePictures_.end() && found->second ? found->second(bunch, level) : PictureList{};
}

PictureList ScreenRouter::ownPictures(PopupId id, int bunch, int level) const {
    const auto found = popupPictures_.find(id);
    return found != popupPictures_.end() && found->second ? found->second(bunch, level) : PictureList{};
}

// Joins the screen's own pictures with those of the screens it can go back to, one step deep. For
// the play area that is its own, the pause popup's, then location select's and level select's.
PictureList ScreenRouter::picturesFor(ScreenId id, int bunch, int level) const {
    PictureList files;
    const auto append = [&files](PictureList more) {
        // The first mention of a file wins, so the screen's own pictures stay at the front and
        // shared ones are not listed twice.
        for (std::string& file : more)
            if (std::find(files.begin(), files.end(), file) == files.end()) files.push_back(std::move(file));
    };
    append(ownPictures(id, bunch, level));
    // The pause popup can open at any moment of a level, so its pictures are kept with the
    // level's.
    if (id == ScreenId::Playarea) append(ownPictures(PopupId::Pause, bunch, level));
    for (ScreenId next : opensAtOnce(id)) append(ownPictures(next, bunch, level));
    return files;
}

// Uses ownPictures rather than picturesFor, so the screens reached from these choices add nothing
// to the list.
PictureList ScreenRouter::popupChoicePictures(int bunch, int level) const {
    PictureList files;
    for (ScreenId next : popupChoices())
        for (std::string& file : ownPictures(next, bunch, level))
            if (std::find(files.begin(), files.end(), file) == files.end()) files.push_back(std::move(file));
    return files;
}

void ScreenRouter::preparePictures(ScreenId id) const {
    engine::Director::current().preparePictures(picturesFor(id, whichBunch, whichLevel));
}

void ScreenRouter::preparePictures(PopupId id) const {
    engine::Director::current().preparePictures(ownPictures(id, whichBunch, whichLevel));
}

// Null means either that nothing is registered, which is reported, or that the factory itself gave
// null; callers must check.
std::unique_ptr<engine::Scene> ScreenRouter::createScene(ScreenId id) const {
    const auto found = scenes_.find(id);
    if (found == scenes_.end() || !found->second) {
        engine::diagnostic("no screen is registered as the %s", nameOf(id));
        return nullptr;
    }
    return found->second();
}

// Prepares what the popup's choices lead to, not the popup's own pictures, which
// preparePictures(PopupId) handles. An unregistered popup returns before anything is prepared.
std::unique_ptr<Screen> ScreenRouter::createPopup(PopupId id, const PopupContext& context) const {
    const auto found = popups_.find(id);
    if (found == popups_.end() || !found->second) {
        engine::diagnostic("no popup is registered as the %s", nameOf(id));
        return nullptr;
    }
    // Its choices open the next level, the menus and the selects at once.
    engine::Director& director = engine::Director::current();
    // The last level has no next one: at whichLevel 8 level 9 is prepared, at 9 the step is
    // skipped.
    if (whichLevel + 1 < kLevelsPerBunch)
        director.preparePictures(picturesFor(ScreenId::Playarea, whichBunch, whichLevel + 1));
    director.preparePictures(popupChoicePictures(whichBunch, whichLevel));
    return found->second(context);
}

bool ScreenRouter::runFirst(ScreenId id) const {
    // Asked for before the scene is built, so that the pictures are requested by the time the
    // screen's creation wants them.
    preparePictures(id);
    auto scene = createScene(id);
    if (!scene) return false;
    engine::Director::current().runWithScene(std::move(scene));
    return true;
}

bool ScreenRouter::goTo(ScreenId id, Transition transition) const {
    preparePictures(id);
    auto scene = createScene(id);
    // On failure the running scene is left in place, though the pictures were already asked for.
    if (!scene) return false;
    engine::Director& director = engine::Director::current();
    if (transition == Transition::CrossFade)
        director.replaceScene(std::move(scene), kCrossFadeSeconds);
    else
        director.replaceScene(std::move(scene));
    return true;
}

// One registry for the whole process, created at the first call, so registrations and later scene
// changes meet in the same object.
ScreenRouter& router() {
    static ScreenRouter instance;
    return instance;
}

}  // namespace veldmoor
