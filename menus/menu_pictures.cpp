/*
 * Lists by file name the pictures that the router prepares for each menu screen and popup. Nothing
 * is loaded here. The names have to match those the screens pass when they create their sprites,
 * so a change of picture there needs the same change here.
 */
#include "menus/menu_pictures.h"

#include <string>

#include "app/game_state.h"
#include "menus/main_screen.h"

namespace veldmoor {
namespace {

// What the background particles and the choice's burst draw.
const char* const kParticlePictures[] = {"particle_mote.png", "particle_star.png"};
constexpr int kFreeHintsButtonPicture = 10;
constexpr int kSoundOffPicture = 9;

PictureList selectScreenPictures() {
    PictureList files = {"Level_bg.png", "LS_next.png"};
    for (const char* particle : kParticlePictures) files.emplace_back(particle);
    return files;
}

}  // namespace

// Repeats the slot rule of MainScreen::init: the loop yields pictures 1 to 6, 8 and 10, and the
// sound-off picture 9 is added after it. The free-hints pictures are listed whether or not the
// host allows the button.
PictureList mainMenuPictures() {
    PictureList files;
    for (int slot = 0; slot < MainScreen::kPictureSlots; ++slot) {
        if (slot == MainScreen::kUnusedSlot) continue;
        const int number = slot == MainScreen::kFreeHintsSlot ? kFreeHintsButtonPicture : slot + 1;
        files.push_back("MainScreen_" + std::to_string(number) + ".png");
    }
    files.push_back("MainScreen_" + std::to_string(kSoundOffPicture) + ".png");
    files.emplace_back("gettips.png");
    return files;
}

PictureList locationSelectPictures() {
    PictureList files = selectScreenPictures();
    files.emplace_back("LS_home.png");
    for (int card = 1; card <= kBunchCount; ++card) files.push_back("Bunch_" + std::to_string(card) + ".png");
    return files;
}

// `bunch` counts from 0 but the files count from 1, so bunch 0 starts with Bunch_1_Thumb_1.png.
PictureList levelSelectPictures(int bunch) {
    PictureList files = selectScreenPictures();
    files.emplace_back("Back.png");
    for (int thumb = 1; thumb <= kLevelsPerBunch; ++thumb)
        files.push_back("Bunch_" + std::to_string(bunch + 1) + "_Thumb_" + std::to_string(thumb) + ".png");
    return files;
}

PictureList pausePopupPictures() {
    return {"Popup_Trans.png", "Popup_pause.png", "Popup_play.png",
            "Popup_next.png",  "Popup_menu.png",  "Popup_home.png"};
}

PictureList resultPopupPictures() {
    return {"Popup_Trans.png", "popup.png",      "Popup_star.png",   "Popup_Replay.png",        "Popup_next.png",
            "Popup_menu.png",  "Popup_home.png", "Popup_failed.png", "Popup_levelcompleted.png"};
}

}  // namespace veldmoor
