#pragma once
// What the host's native callbacks do. Each may be called on any thread: its work is handed over to
// the frame thread and runs at the start of the next frame. The JNI exports and the emulated hosts
// call these.

namespace veldmoor::host {

void successVideo();
void onOver();
void scaleUpView(float ratio);
void scaleDownView();
// Grants kAdcolonyRewardHints, viewed or not.
inline constexpr int kAdcolonyRewardHints = 1;
void rewardedVideoWasViewedAdcolony(bool viewed);
void rewardedVideoWasViewedVungle(bool viewed);
void rewardVideowasViewedChartboost(bool viewed);
void admobFullscreenAdPreloaded(bool preloaded);
void chartboostFullscreenAdPreloaded(bool preloaded);

}  // namespace veldmoor::host
