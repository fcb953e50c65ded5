package org.veldmoor.host;

public final class AdMobAds {
    private AdMobAds() {}

    public static native void FullscreenAdPreloaded(boolean preloaded);
}
