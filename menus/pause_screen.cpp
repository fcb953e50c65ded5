/*
 * Builds the pause popup and turns a tap into resuming, the next level, the level select or the
 * main menu. Each button is tested through the base's choose, and once one has been chosen
 * `leaving` makes later touches end without effect.
 */
#include "menus/pause_screen.h"

#include "app/ad_placements.h"
#include "app/game_state.h"
#include "app/pay_by_java_sdk.h"
#include "app/screen_router.h"
#include "engine/scene.h"
#include "engine/sprite.h"

namespace veldmoor {

std::unique_ptr<engine::Scene> PauseScreen::createScene() { return createScreenScene<PauseScreen>(); }

bool PauseScreen::init() {
    if (!PlayareaPopup::init()) return false;
    overlay = addPicture("Popup_Trans.png", centre());
    board = addPicture("Popup_pause.png", {534.96f, 433.98f});
    playButton = addPicture("Popup_play.png", {638.79f, 527.93f});
    nextButton = addPicture("Popup_next.png", {640.79f, 363.2f});
    menuButton = addPicture("Popup_menu.png", {450.1f, 362.2f});
    homeButton = addPicture("Popup_home.png", {449.1f, 523.93f});
    // Works on nextButton, so it has to follow the creation of the pictures.
    dimNextOnLastLevel();
    squeezeForWideScreen();
    PayByJavaSDK::addShow_AD(ad_placement::kPause);
    setTouchRegister();  // at once: from its creation on, no touch reaches the play area below
    return true;
}

bool PauseScreen::onTouchBegan(const engine::Touch& /*touch*/) {
    if (leaving) return true;
    if (choose(playButton)) {
        removeFromParent();  // with the tag-100 child gone the countdown runs again
    } else if (nextTakesTaps() && choose(nextButton)) {
        // The level is raised before the router is asked for the play area. nextTakesTaps is
        // tested ahead of choose, so on a bunch's last level the tap neither starts the press
        // effect nor moves the level on.
        ++whichLevel;
        router().goTo(ScreenId::Playarea);
    } else if (choose(menuButton)) {
        router().goTo(ScreenId::LevelSelect, Transition::CrossFade);
    } else if (choose(homeButton)) {
        router().goTo(ScreenId::MainMenu, Transition::CrossFade);
    }
    return true;
}

}  // namespace veldmoor
