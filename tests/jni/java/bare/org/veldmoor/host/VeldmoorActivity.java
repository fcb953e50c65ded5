package org.veldmoor.host;

/** A host activity that offers ads but no ad flag and no way to end the game. */
public final class VeldmoorActivity {
    private VeldmoorActivity() {}

    public static void OnShowAd(int placement) {
        HostRecord.add("OnShowAd(" + placement + ")");
    }

    public static native void successVideo();
}
