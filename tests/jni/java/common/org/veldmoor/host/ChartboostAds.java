package org.veldmoor.host;

public final class ChartboostAds {
    private ChartboostAds() {}

    public static native void rewardVideowasViewedChartboost(boolean viewed);

    public static native void FullscreenAdPreloaded(boolean preloaded);
}
