#pragma once
// The one way from a screen to another. A screen asks the router for a destination by its id; the
// router builds it with the factory that the destination's folder registered at start-up and hands
// it to the director. So menus/ and playarea/ never include each other, and app/ includes neither.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "app/screen.h"

namespace engine {
class Scene;
}

namespace veldmoor {

// The screens a scene holds. The level select shows the bunch in whichBunch; the play area plays
// level whichLevel of bunch whichBunch.
enum class ScreenId { MainMenu, LocationSelect, LevelSelect, Playarea };
// The popups the play area lays over itself.
enum class PopupId { Pause, LevelResult };

// How a new scene replaces the running one: at once, or through a 0.3 s cross-fade.
enum class Transition { Cut, CrossFade };
inline constexpr float kCrossFadeSeconds = 0.3f;

// What the level result popup shows (the pause popup needs nothing).
struct PopupContext {
    bool completed = false;
    int remainingSeconds = 0;
    bool clockOff = false;  // the level was played in relaxed play, without a countdown
};

// Picture files of the asset pack.
using PictureList = std::vector<std::string>;

class ScreenRouter {
public:
    using SceneFactory = std::function<std::unique_ptr<engine::Scene>()>;
    using PopupFactory = std::function<std::unique_ptr<Screen>(const PopupContext&)>;
    // Every picture a new screen (or popup) will show, for a level of a bunch (the menus ignore what
    // they do not show).
    using PictureLister = std::function<PictureList(int bunch, int level)>;

    // Registered once at start-up, by the folder that owns the screen, with the pictures it shows;
    // a second registration replaces the first.
    void registerScene(ScreenId id, SceneFactory factory, PictureLister pictures = {});
    void registerPopup(PopupId id, PopupFactory factory, PictureLister pictures = {});

    // Asks the director to have the pictures of a new `id` screen (for whichBunch and whichLevel)
    // ready before it is built (Director::preparePictures): its own, for the play area its pause
    // popup's (its button opens it at once), and those of the screens it opens without a wait (not
    // those its popups open), so that going back finds them. A screen calls it as it starts its wait
    // before a change; goTo and runFirst call it themselves.
    void preparePictures(ScreenId id) const;
    // Asks for a popup's own pictures ahead of it, for a popup laid over the play area after a wait
    // (the level result popup: a second after the tenth find, or as the countdown runs out), so
    // that they do not sit beside the level's for the whole of it.
    void preparePictures(PopupId id) const;
    // What preparePictures names, for a level of a bunch.
    PictureList picturesFor(ScreenId id, int bunch, int level) const;
    // The pictures of the screens the play area's popups' choices open, prepared as a popup opens.
    PictureList popupChoicePictures(int bunch, int level) const;
    // The pictures a screen or popup itself shows (without the screens it opens).
    PictureList ownPictures(ScreenId id, int bunch, int level) const;
    PictureList ownPictures(PopupId id, int bunch, int level) const;

    // A new scene of the screen; null when it could not be built, or (after one diagnostic line) when
    // no factory is registered for it.
    std::unique_ptr<engine::Scene> createScene(ScreenId id) const;
    // A new popup layer; null as createScene. The popups' choices open the next level, the menus and
    // the selects at once, so their pictures are prepared as a popup opens.
    std::unique_ptr<Screen> createPopup(PopupId id, const PopupContext& context = {}) const;

    // Runs the screen as the first scene. False when it could not be built.
    bool runFirst(ScreenId id) const;
    // Replaces the running scene (at the next frame) by a new one of the screen. False, with the
    // running scene left as it is, when none could be built.
    bool goTo(ScreenId id, Transition transition = Transition::Cut) const;

private:
    std::map<ScreenId, SceneFactory> scenes_;
    std::map<PopupId, PopupFactory> popups_;
    std::map<ScreenId, PictureLister> scenePictures_;
    std::map<PopupId, PictureLister> popupPictures_;
};

// The game's router.
ScreenRouter& router();

}  // namespace veldmoor
