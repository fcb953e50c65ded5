package org.veldmoor.host;

/** The host's ads framework: scales the game's view for an ad and back. */
public final class AdsFunctions {
    private AdsFunctions() {}

    public static native void scaleUpView(float ratio);

    public static native void scaleDownView();
}
