// The game's side of the library a JVM loads: its entry point, called from the library's
// JNI_OnLoad, which puts the whole game together (its screens registered with the router, then the
// native entry point), and the host's native callbacks under their JNI names. The callbacks may arrive on any
// Java thread; each only hands over to the game's callback, which posts its work to the frame thread.
#include <jni.h>
#include "app/host_callbacks.h"
#include "app/native_entry.h"
#include "engine/backends/jni_host.h"
#include "runner/game_screens.h"

extern "C" void engineApplicationEntry(JNIEnv* /*env*/) {
    veldmoor::registerGameScreens();
    veldmoor::nativeEntryPoint();
}

namespace {
bool isTrue(jboolean b) { return b == JNI_TRUE; }
}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_org_veldmoor_host_VeldmoorActivity_successVideo(JNIEnv*, jclass) {
    veldmoor::host::successVideo();
}

JNIEXPORT void JNICALL Java_org_veldmoor_host_VideoPlayer_onOver(JNIEnv*, jclass) { veldmoor::host::onOver(); }

JNIEXPORT void JNICALL Java_org_veldmoor_host_AdsFunctions_scaleUpView(JNIEnv*, jclass, jfloat ratio) {
    veldmoor::host::scaleUpView(static_cast<float>(ratio));
}

JNIEXPORT void JNICALL Java_org_veldmoor_host_AdsFunctions_scaleDownView(JNIEnv*, jclass) {
    veldmoor::host::scaleDownView();
}

JNIEXPORT void JNICALL Java_org_veldmoor_host_AdColonyAds_rewardedVideoWasViewedAdcolony(JNIEnv*, jclass,
                                                                                         jboolean viewed) {
    veldmoor::host::rewardedVideoWasViewedAdcolony(isTrue(viewed));
}

JNIEXPORT void JNICALL Java_org_veldmoor_host_VungleAds_rewardedVideoWasViewedVungle(JNIEnv*, jclass, jboolean viewed) {
    veldmoor::host::rewardedVideoWasViewedVungle(isTrue(viewed));
}

JNIEXPORT void JNICALL Java_org_veldmoor_host_ChartboostAds_rewardVideowasViewedChartboost(JNIEnv*, jclass,
                                                                                           jboolean viewed) {
    veldmoor::host::rewardVideowasViewedChartboost(isTrue(viewed));
}

JNIEXPORT void JNICALL Java_org_veldmoor_host_AdMobAds_FullscreenAdPreloaded(JNIEnv*, jclass, jboolean preloaded) {
    veldmoor::host::admobFullscreenAdPreloaded(isTrue(preloaded));
}

JNIEXPORT void JNICALL Java_org_veldmoor_host_ChartboostAds_FullscreenAdPreloaded(JNIEnv*, jclass, jboolean preloaded) {
    veldmoor::host::chartboostFullscreenAdPreloaded(isTrue(preloaded));
}

}  // extern "C"
