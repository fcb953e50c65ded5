package org.veldmoor.host;

/** The host activity as the game expects it: all three static methods exist. */
public final class VeldmoorActivity {
    private VeldmoorActivity() {}

    public static void OnShowAd(int placement) {
        HostRecord.add("OnShowAd(" + placement + ")");
    }

    public static boolean GetAdFlag(int placement) {
        HostRecord.add("GetAdFlag(" + placement + ")");
        return true;
    }

    public static boolean OnExitGame() {
        HostRecord.add("OnExitGame()");
        return true;
    }

    public static native void successVideo();
}
