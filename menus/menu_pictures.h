#pragma once
// Every picture each menu screen and popup shows, including those it shows later (the Sound
// button's off picture, the free-hints notice, the result titles) and the pictures its particles
// draw, so that the router can have them decoded before the screen is built.
#include "app/screen_router.h"

namespace veldmoor {

PictureList mainMenuPictures();
PictureList locationSelectPictures();
PictureList levelSelectPictures(int bunch);
PictureList pausePopupPictures();
PictureList resultPopupPictures();

}  // namespace veldmoor
