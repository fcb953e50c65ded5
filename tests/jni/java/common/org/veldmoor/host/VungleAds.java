package org.veldmoor.host;

public final class VungleAds {
    private VungleAds() {}

    public static native void rewardedVideoWasViewedVungle(boolean viewed);
}
