package org.veldmoor.host;

/** The host's video player: reports the end of a video. */
public final class VideoPlayer {
    private VideoPlayer() {}

    public static native void onOver();
}
