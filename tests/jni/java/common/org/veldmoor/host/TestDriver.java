package org.veldmoor.host;

/** Drives the game inside this JVM: headless platform, real JNI host, frames of 1/60 s. */
public final class TestDriver {
    private TestDriver() {}

    /** Builds the engine and starts the game; false when it could not. */
    public static native boolean start(String assetsDir, String dataDir);

    public static native void stop();

    public static native void frames(int n);

    /** A touch began and ended at design point (x, y). */
    public static native void tap(float x, float y);

    /** The back key pressed and released. */
    public static native void back();

    /** whichBunch, whichLevel, totalHint, sound or isIphone5 (as 0/1); -1 for another name. */
    public static native int global(String name);

    public static native int storeInt(String key, int fallback);

    public static native float storeFloat(String key, float fallback);

    /** The class name of the running screen, empty when there is none. */
    public static native String screen();

    public static native float sceneScaleY();

    /** The scene dump of the current frame. */
    public static native String dump();

    /** The game's log lines since the last call, one a line. */
    public static native String takeLog();

    /** The audio requests since the last call, one a line. */
    public static native String takeAudio();
}
