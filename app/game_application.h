#pragma once
// The game's application object: drawing-surface settings, the start-up sequence, the device
// profile and the background / foreground hooks.
#include "engine/application.h"
#include "engine/math.h"

namespace veldmoor {

class GameApplication : public engine::Application {
public:
    // View, statistics, frame interval, design resolution, music preload, device profile with the
    // first scene, the ad scale ratio and the saved hint count. Always true.
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // Classifies the window size, sets isIphone5 for the wide-screen rows, and runs the main menu as
    // the first scene, logging the verdict before and after.
    void checkDevice();

    // The device name of a window size in design points ("IPAD" when no row matches); `wide` tells
    // whether the matching row sets isIphone5.
    static const char* deviceName(engine::Size window, bool* wide);
};

}  // namespace veldmoor
