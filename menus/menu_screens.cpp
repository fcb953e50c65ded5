/*
 * Gives the router a pair of callbacks for each menu screen and popup: one builds it, the other
 * names its pictures. Registration itself builds nothing, and the callbacks capture nothing, so
 * they depend on no object that might be gone when they run.
 */
#include "menus/menu_screens.h"

#include "app/screen_router.h"
#include "engine/scene.h"
#include "menus/level_complete.h"
#include "menus/level_screen.h"
#include "menus/main_screen.h"
#include "menus/menu_pictures.h"
#include "menus/pause_screen.h"
#include "menus/sub_level_screen.h"

namespace veldmoor {

void registerMenuScreens(ScreenRouter& router) {
    router.registerScene(
        ScreenId::MainMenu, [] { return MainScreen::createScene(); }, [](int, int) { return mainMenuPictures(); });
    router.registerScene(
        ScreenId::LocationSelect, [] { return LevelScreen::createScene(); },
        [](int, int) { return locationSelectPictures(); });
    // Only this picture list depends on the bunch; the others ignore both numbers.
    router.registerScene(
        ScreenId::LevelSelect, [] { return SubLevelScreen::createScene(); },
        [](int bunch, int) { return levelSelectPictures(bunch); });
    router.registerPopup(
        PopupId::Pause, [](const PopupContext&) -> std::unique_ptr<Screen> { return createScreen<PauseScreen>(); },
        [](int, int) { return pausePopupPictures(); });
    router.registerPopup(
        PopupId::LevelResult,
        [](const PopupContext& context) -> std::unique_ptr<Screen> {
            // Held as a LevelComplete until setResult has been called, then returned as a Screen.
            // A failed creation returns null before the result is touched.
            auto popup = createScreen<LevelComplete>();
            if (!popup) return nullptr;
            // Set right after creation: the popup reads them 0.1 s later, when it shows the result.
            popup->setResult(context.completed, context.remainingSeconds, context.clockOff);
            return popup;
        },
        [](int, int) { return resultPopupPictures(); });
}

}  // namespace veldmoor
