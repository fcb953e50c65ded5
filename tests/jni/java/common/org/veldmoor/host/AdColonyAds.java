package org.veldmoor.host;

public final class AdColonyAds {
    private AdColonyAds() {}

    public static native void rewardedVideoWasViewedAdcolony(boolean viewed);
}
